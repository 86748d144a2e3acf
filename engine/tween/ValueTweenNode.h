#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenNode.h"

namespace pc {

// Interpolation of the tweenable value types. `t` is not clamped (back eases overshoot), and
// t = 0 and t = 1 give `from` and `to` exactly.

inline float TweenLerp(float from, float to, float t) {
    return from * (1 - t) + to * t;
}
inline int TweenLerp(int from, int to, float t) {
    return static_cast<int>(
        std::lround(TweenLerp(static_cast<float>(from), static_cast<float>(to), t)));
}
inline glm::vec2 TweenLerp(const glm::vec2& from, const glm::vec2& to, float t) {
    return from * (1 - t) + to * t;
}
inline glm::vec3 TweenLerp(const glm::vec3& from, const glm::vec3& to, float t) {
    return from * (1 - t) + to * t;
}
inline Color TweenLerp(const Color& from, const Color& to, float t) {
    return from * (1 - t) + to * t;
}
/// Along the shorter arc.
inline glm::quat TweenLerp(const glm::quat& from, const glm::quat& to, float t) {
    if (t == 0) {
        return from;
    }
    if (t == 1) {
        return to;
    }
    return glm::normalize(glm::slerp(from, to, t));
}

template <typename V>
concept Tweenable = requires(const V& value, float t) {
    { TweenLerp(value, value, t) } -> std::convertible_to<V>;
};

/// A tween of one value from what the getter reads when the tween begins to a fixed end, written
/// through the setter at every step.
template <Tweenable V>
class ValueTweenNode : public TweenNode {
public:
    ValueTweenNode(std::function<V()> getter, std::function<void(const V&)> setter, const V& to,
                   float duration)
        : TweenNode(duration), getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

protected:
    void Begin() override { from_ = getter_(); }
    void Apply(float loopTime, int64_t loop) override {
        setter_(TweenLerp(from_, to_, EasedProgress(loopTime, loop)));
    }

private:
    std::function<V()> getter_;
    std::function<void(const V&)> setter_;
    V from_{};
    V to_;
};

} // namespace pc
