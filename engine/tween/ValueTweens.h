#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/tween/ValueTweenNode.h"

namespace pc {

// Tweens of plain values: float, int (rounded), glm::vec2, glm::vec3, Color and glm::quat.
//
// TweenValue animates whatever a getter and setter reach:
//     TweenValue([this] { return shown_; }, [this](float v) { SetShown(v); }, 80, 2);
// Add SetTarget(object) when the value lives in a scene object, so the tween dies with it.
//
// TweenProperty does that binding itself: it animates one property of a scene object through
// its accessors (member functions or lambdas taking the object), and ends silently once the
// object is destroyed. The accessors are only called while the object is alive.
//
// Widget tweens (engine/ui) are one- or two-line wrappers over TweenProperty, next to their
// widget class, named after what they animate:
//     inline Tween TweenAlpha(WidgetGroup* group, float alpha, float duration) {
//         return TweenProperty(group, &WidgetGroup::alpha, &WidgetGroup::SetAlpha, alpha,
//                              duration);
//     }
//     inline Tween TweenFillAmount(Image* image, float fill, float duration) {
//         return TweenProperty(image, &Image::fillAmount, &Image::SetFillAmount, fill, duration);
//     }
// A wrapper that animates one part of a property reads the rest at every write:
//     inline Tween TweenAnchoredX(LayoutRect* rect, float x, float duration) {
//         return TweenProperty(
//             rect, [](const LayoutRect& r) { return r.anchoredPosition().x; },
//             [](LayoutRect& r, float v) { r.SetAnchoredPosition({v, r.anchoredPosition().y}); },
//             x, duration);
//     }
// The same shape serves the colour and alpha of images, texts and sprites, and the anchored
// position (and its y alone) of layout rectangles.

/// The value type a getter yields.
template <typename Get, typename... Args>
using TweenedType = std::remove_cvref_t<std::invoke_result_t<Get, Args...>>;

/// Animates from what `getter` reads when the tween begins to `to` over `duration` seconds,
/// writing each step through `setter` (which takes the value).
template <typename Get, typename Set>
Tween TweenValue(Get getter, Set setter, const TweenedType<Get>& to, float duration) {
    using V = TweenedType<Get>;
    return Tween::Start(std::make_unique<ValueTweenNode<V>>(
        std::function<V()>(std::move(getter)), std::function<void(const V&)>(std::move(setter)), to,
        duration));
}

/// Animates one property of `object` to `to`: `get(const T&)` reads it, `set(T&, value)` writes
/// it. A null object logs an error and yields an empty handle.
template <typename T, typename Get, typename Set>
Tween TweenProperty(T* object, Get get, Set set, const TweenedType<Get, const T&>& to,
                    float duration) {
    if (object == nullptr) {
        Log::Error("TweenProperty: the object to animate is null; no tween made");
        return {};
    }
    using V = TweenedType<Get, const T&>;
    return TweenValue([object, get] { return V(std::invoke(get, *object)); },
                      [object, set](const V& value) { std::invoke(set, *object, value); }, to,
                      duration)
        .SetTarget(object);
}

} // namespace pc
