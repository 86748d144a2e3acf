#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace pc {

class CanvasGroup;
class Graphic;
class UiImage;
class RectTransform;

// Tweens of widgets. Each ends silently once its widget is destroyed; a null widget logs an
// error and yields an empty handle. Start values are read when the tween begins.

/// A widget group's opacity.
Tween TweenAlpha(CanvasGroup* group, float alpha, float duration);
/// An image's or text's colour, alpha included.
Tween TweenColor(Graphic* graphic, const Color& color, float duration);
/// An image's or text's alpha alone.
Tween TweenFade(Graphic* graphic, float alpha, float duration);
/// An image's fill amount.
Tween TweenFillAmount(UiImage* image, float amount, float duration);
/// A layout rectangle's anchored position, or one of its coordinates (the other is kept as it
/// is at every step).
Tween TweenAnchoredPosition(RectTransform* rect, const glm::vec2& position, float duration);
Tween TweenAnchoredX(RectTransform* rect, float x, float duration);
Tween TweenAnchoredY(RectTransform* rect, float y, float duration);

} // namespace pc
