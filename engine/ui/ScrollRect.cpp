/*
 * Moves the content's anchored y by drags, wheel turns and glides, and holds it in the viewport.
 * Drag does nothing until BeginDrag; it records a velocity that EndDrag leaves for LateUpdate to
 * glide on with, and Wheel adds to that same velocity. Clamp follows these moves and, when it has
 * to correct one, the velocity is cleared.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

// In canvas units per second. The decay only approaches zero, so a glide slower than this is
// ended.
constexpr float kStopSpeed = 1;

// A widget scaled to zero on an axis has determinant 0, and inverting its matrix would give
// unusable numbers.
bool Invertible(const glm::mat3& matrix) {
    return std::abs(glm::determinant(glm::mat2(matrix))) > 1e-9f;
}

} // namespace

void ScrollRect::BeginDrag() {
    dragging_ = true;
    velocity_ = 0;
}

void ScrollRect::Drag(const glm::vec2& screenDelta) {
    RectTransform* content = content_.Get();
    if (!dragging_ || content == nullptr) {
        return;
    }
    float moved = ToContentY(screenDelta);
    content->SetAnchoredY(content->anchoredPosition().y + moved);
    float dt = Time::unscaledDeltaTime();
    // With no time elapsed there is no speed to measure, so the earlier velocity stands.
    if (dt > 0) {
        velocity_ = moved / dt;
    }
    if (Clamp()) {
        velocity_ = 0;
    }
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    if (!inertia) {
        velocity_ = 0;
    }
}

void ScrollRect::Wheel(float notches) {
    if (dragging_ || content_.Get() == nullptr) {
        return;
    }
    // A glide from speed v slows by the rate each second, so it covers v / ln(1 / rate) in all.
    float rate = std::clamp(decelerationRate, 1e-3f, 0.999f);
    // Solves that distance for v: at a rate of 0.135 the logarithm is about 2, so one notch of 240
    // adds about 480 units per second. The clamped rate keeps the logarithm finite and above zero.
    velocity_ -= notches * wheelDistance * std::log(1 / rate);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    if (!dragging_ && velocity_ != 0) {
        float dt = Time::unscaledDeltaTime();
        content->SetAnchoredY(content->anchoredPosition().y + velocity_ * dt);
        // Raising the rate to dt makes the slowdown over a second independent of the frame rate.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_) < kStopSpeed) {
            velocity_ = 0;
        }
    }
    // Runs without a glide too, since layout changes can also leave the content out of place.
    if (Clamp()) {
        velocity_ = 0;
    }
}

bool ScrollRect::Clamp() {
    const RectTransform* viewport = GetComponent<RectTransform>();
    RectTransform* content = content_.Get();
    if (viewport == nullptr || content == nullptr) {
        return false;
    }
    WidgetLayout view = viewport->layout();
    WidgetLayout inner = content->layout();
    if (!Invertible(view.localToScreen)) {
        return false;
    }
    glm::vec2 corners[4];
    inner.ScreenCorners(corners);
    glm::mat3 screenToView = glm::inverse(view.localToScreen);
    float bottom = INFINITY;
    float top = -INFINITY;
    for (const glm::vec2& corner : corners) {
        float y = (screenToView * glm::vec3(corner, 1)).y;
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    Rect area = view.localRect();
    float shift = 0;
    // Content that fits is aligned to the top. In a view from -300 to 300, a content from -150 to
    // 250 shifts by 50, and one from -200 to 700 by -100.
    if (top - bottom <= area.height || top < area.yMax()) {
        shift = area.yMax() - top;
    } else if (bottom > area.yMin()) {
        shift = area.yMin() - bottom;
    }
    // Rounding residue must not count as a move, or it would stop a glide.
    if (std::abs(shift) < 1e-4f) {
        return false;
    }
    // The shift is in viewport space but the content moves in its parent's, so it is converted
    // through the screen. The mat2 drops the translation, as this is a distance and not a point.
    glm::vec2 screenShift = glm::mat2(view.localToScreen) * glm::vec2(0, shift);
    content->SetAnchoredY(content->anchoredPosition().y + ToContentY(screenShift));
    return true;
}

float ScrollRect::ToContentY(const glm::vec2& screenVector) const {
    const RectTransform* content = content_.Get();
    Transform* parent = content ? content->transform()->parent() : nullptr;
    const RectTransform* parentRect =
        parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (parentRect == nullptr) {
        return screenVector.y;
    }
    WidgetLayout layout = parentRect->layout();
    if (!Invertible(layout.localToScreen)) {
        return 0;
    }
    return (glm::inverse(glm::mat2(layout.localToScreen)) * screenVector).y;
}

} // namespace pc
