/*
 * Builds widget tweens, each by handing TweenProperty a widget, a getter for the start value, a
 * setter for the steps, a target and a duration. No state is kept here; the functions only pick
 * the matching pair of accessors.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace pc {

Tween TweenAlpha(CanvasGroup* group, float alpha, float duration) {
    return TweenProperty(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tween TweenColor(Graphic* graphic, const Color& color, float duration) {
    return TweenProperty(graphic, &Graphic::color, &Graphic::SetColor, color, duration);
}

Tween TweenFade(Graphic* graphic, float alpha, float duration) {
    return TweenProperty(graphic, &Graphic::alpha, &Graphic::SetAlpha, alpha, duration);
}

// SetFillAmount clamps each written value, so a target of 1.5 leaves the image full at 1.
Tween TweenFillAmount(UiImage* image, float amount, float duration) {
    return TweenProperty(image, &UiImage::fillAmount, &UiImage::SetFillAmount, amount, duration);
}

Tween TweenAnchoredPosition(RectTransform* rect, const glm::vec2& position, float duration) {
    return TweenProperty(rect, &RectTransform::anchoredPosition,
                         &RectTransform::SetAnchoredPosition, position, duration);
}

// The getter is a lambda because the start value is one coordinate of a vector; writing x alone
// lets a separate y tween run on the same widget.
Tween TweenAnchoredX(RectTransform* rect, float x, float duration) {
    return TweenProperty(
        rect, [](const RectTransform& r) { return r.anchoredPosition().x; },
        &RectTransform::SetAnchoredX, x, duration);
}

Tween TweenAnchoredY(RectTransform* rect, float y, float duration) {
    return TweenProperty(
        rect, [](const RectTransform& r) { return r.anchoredPosition().y; },
        &RectTransform::SetAnchoredY, y, duration);
}

} // namespace pc
