/*
 * Maps canvas units to the logical screen and collects the canvas's draw list. The scale factor
 * comes from the reference resolution and the match value; size and root layout are worked out
 * from it at each call, so a setter takes effect at the next query. Enabling registers the canvas
 * with the running UiSystem and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/base/CurrentInstance.h"
#include "engine/base/Log.h"
#include "engine/math/Math.h"
#include "engine/render/LogicalScreen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetWalk.h"

namespace pc {

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
    // Negating the whole test refuses NaN as well as zero and negative sides, which scaleFactor
    // could not divide by.
    if (!(resolution.x > 0 && resolution.y > 0)) {
        Log::Error("Canvas::SetReferenceResolution: {}x{} is not a positive size; kept {}x{}",
                   resolution.x, resolution.y, referenceResolution_.x, referenceResolution_.y);
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
}

float Canvas::scaleFactor() const {
    glm::vec2 screen = LogicalScreen::size();
    // Blending logarithms averages ratios: a screen twice the reference width and half its height
    // gives 1 and -1, so a match of 0.5 yields a scale of 1.
    float byWidth = std::log2(screen.x / referenceResolution_.x);
    float byHeight = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight_);
}

glm::vec2 Canvas::size() const {
    return LogicalScreen::size() / scaleFactor();
}

WidgetLayout Canvas::rootLayout() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    float scale = scaleFactor();
    WidgetLayout layout;
    layout.size = size();
    layout.pivot = rect ? rect->pivot() : glm::vec2(0.5f);
    // Column by column: the third one puts the local origin at the pivot's screen position, so a
    // pivot of (0.5, 0.5) lands mid-screen.
    layout.localToScreen =
        glm::mat3(scale, 0, 0, 0, scale, 0, layout.pivot.x * LogicalScreen::kWidth,
                  layout.pivot.y * LogicalScreen::kHeight, 1);
    return layout;
}

void Canvas::Draw(DrawList& list) const {
    WalkWidgets(*this, [&list](const WidgetNode& node) {
        for (const auto& component : node.object->components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic != nullptr && graphic->enabled() && node.alpha > 0) {
                // A graphic decides itself how much it appends; the count taken before limits the
                // clip to its own items.
                size_t first = list.items.size();
                graphic->AddTo(list, node);
                if (node.clip) {
                    list.ClipFrom(first, *node.clip);
                }
            }
        }
    });
}

void Canvas::OnEnable() {
    if (GetComponent<RectTransform>() == nullptr) {
        Log::Error("Canvas on '{}' has no RectTransform; add one (RectTransform::Create) so its "
                   "widgets can be laid out",
                   gameObject()->name());
    }
    CurrentInstance<UiSystem>::Get().AddCanvas(this);
}

void Canvas::OnDisable() {
    CurrentInstance<UiSystem>::Get().RemoveCanvas(this);
}

} // namespace pc
