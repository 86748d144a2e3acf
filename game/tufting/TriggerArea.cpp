/*
 * Puts one texture on both the area's quad and its paint mask, and keeps a stack of fill indexes
 * for undo. Start seeds the stack with 0, OneFillDone pushes only a value above the newest, and
 * UndoFill returns to the one beneath.
 */
#include "game/tufting/TriggerArea.h"

#include "engine/base/Log.h"
#include "engine/paint/PaintMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace pc {

namespace {

constexpr float kInsideAlpha = 0.1f;

} // namespace

void TriggerArea::Start() {
    fillPointCount = 0;
    historyFillIndex_.push_back(0);
}

void TriggerArea::Init(std::shared_ptr<Texture2D> texture) {
    if (MeshRenderer* renderer = mr.Get()) {
        renderer->material()->SetMainTexture(texture);
    }
    if (PaintMask* areaMask = mask.Get()) {
        areaMask->SetTexture(std::move(texture));
    }
}

bool TriggerArea::CheckTexture(glm::vec2 coord) const {
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (renderer == nullptr || !renderer->sharedMaterial()) {
        return false;
    }
    std::shared_ptr<Texture2D> texture = renderer->sharedMaterial()->mainTexture();
    return texture && texture->GetPixelBilinear(coord.x, coord.y).a > kInsideAlpha;
}

void TriggerArea::SetMaskEnable(bool isEnable) {
    if (PaintMask* areaMask = mask.Get()) {
        areaMask->SetEnabled(isEnable);
    }
}

void TriggerArea::OneFillDone() {
    if (historyFillIndex_.empty() || fillPointCount > historyFillIndex_.back()) {
        historyFillIndex_.push_back(fillPointCount);
    }
    Log::Info("1次Fill操作结束");
}

void TriggerArea::UndoFill() {
    // The bottom entry is not popped: with 0, 40 and 90 recorded, the first undo gives 40, the
    // second 0, and further ones stay at 0.
    if (historyFillIndex_.size() < 2) {
        fillPointCount = 0;
        return;
    }
    historyFillIndex_.pop_back();
    fillPointCount = historyFillIndex_.back();
}

void TriggerArea::ClearHistory() {
    // Leaves fillPointCount as it is; the next OneFillDone then records whatever value it has.
    historyFillIndex_.clear();
}

} // namespace pc
