#include "game/tufting/PaintCirclePoint.h"

#include "engine/base/Log.h"
#include "engine/render/ProgressRingEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace pc {

namespace {

constexpr float kPunchShare = 0.3f;
constexpr float kPunchSeconds = 0.4f;
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 0.5f;

std::shared_ptr<Material> OwnMaterial(const Ref<SpriteRenderer>& renderer, const char* field) {
    if (!renderer) {
        Log::Error(PaintCirclePoint::kNoRingLayerLog, field);
        return nullptr;
    }
    return renderer->material();
}

} // namespace

void PaintCirclePoint::Awake() {
    progress_mat_ = OwnMaterial(sp_progress_color, "sp_progress_color");
    progress_mat_white_ = OwnMaterial(sp_progress_white, "sp_progress_white");
    // Empty from the first frame drawn: the stage wakes the cursor after this frame's Starts,
    // and a material without "_Angle" would show the ring half full until the next frame.
    SetProgressRatioValue(0);
}

void PaintCirclePoint::Start() {
    SetProgressRatioValue(0);
}

void PaintCirclePoint::SetProgressRatioValue(float ratio) {
    float angle = Mathf::Lerp(-180.0f, 180.0f, ratio);
    for (const std::shared_ptr<Material>* material : {&progress_mat_, &progress_mat_white_}) {
        if (*material) {
            (*material)->SetFloat(ProgressRingEffect::kAngle, angle);
        }
    }
}

void PaintCirclePoint::SetColor(const Color& color) {
    if (SpriteRenderer* sprite = sp_center.Get()) {
        sprite->SetColor(color.WithAlpha(color.a * centerAlpha));
    }
    if (SpriteRenderer* sprite = sp_frame.Get()) {
        sprite->SetColor(color);
    }
}

void PaintCirclePoint::ShowFrameSP() {
    Transform* frame = frameTrans.Get();
    if (!frame) {
        return;
    }
    // A punch starts from the scale it finds: finish the one under way first, so that a second
    // punch does not take the swollen scale for the ring's own.
    framePunch_.Kill(true);
    framePunch_ = PunchScale(frame, frame->localScale() * kPunchShare, kPunchSeconds, kPunchVibrato,
                             kPunchElasticity);
}

void PaintCirclePoint::HideFrameSp() {
    SetProgressRatioValue(0);
}

void PaintCirclePoint::CenterCircleScale(float value) {
    if (Transform* center = centerTrans.Get()) {
        center->SetLocalScale(centerOriScale * value);
    }
}

void PaintCirclePoint::FrameCircleScale(float value) {
    if (Transform* frame = frameTrans.Get()) {
        framePunch_.Kill(); // a set scale wins over a punch that would end at its old one
        frame->SetLocalScale(glm::vec3(Mathf::Lerp(minFrameScale, maxFrameScale, 1 - value)));
    }
}

} // namespace pc
