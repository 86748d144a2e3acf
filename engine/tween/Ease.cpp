/*
 * Maps linear progress to eased progress through small polynomial and sine formulas. EaseValue
 * settles the ends first, so the formulas see only values strictly between 0 and 1 and rounding in
 * them cannot disturb the exact end values.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace pc {

namespace {

float Pow(float t, int power) {
    float result = 1;
    for (int i = 0; i < power; ++i) {
        result *= t;
    }
    return result;
}

float In(float t, int power) {
    return Pow(t, power);
}

float Out(float t, int power) {
    return 1 - Pow(1 - t, power);
}

// Two half-size curves that meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t =
// 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float t, int power) {
    return t < 0.5f ? Pow(2, power - 1) * Pow(t, power) : 1 - Pow(2 - 2 * t, power) / 2;
}

// The subtracted square outweighs the cube for small t: with s = 1.70158, t = 0.4 gives about
// -0.1.
float InBack(float t, float s) {
    return (s + 1) * t * t * t - s * t * t;
}

float OutBack(float t, float s) {
    float u = t - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}

float InOutBack(float t, float s) {
    // The classic in-out back scales the overshoot so that each half overshoots as much as the
    // one-sided eases do.
    float k = s * 1.525f;
    if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((k + 1) * u - k) / 2;
    }
    // Here u runs from -1 to 0; both branches give 0.5 at the middle, so the halves join.
    float u = 2 * t - 2;
    return (u * u * ((k + 1) * u + k) + 2) / 2;
}

} // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    // NaN fails this comparison as well and yields 0.
    if (!(t > 0)) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    constexpr float halfPi = Mathf::PI / 2;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return In(t, 2);
    case Ease::OutQuad:
        return Out(t, 2);
    case Ease::InOutQuad:
        return InOut(t, 2);
    case Ease::InCubic:
        return In(t, 3);
    case Ease::OutCubic:
        return Out(t, 3);
    case Ease::InOutCubic:
        return InOut(t, 3);
    case Ease::InQuart:
        return In(t, 4);
    case Ease::OutQuart:
        return Out(t, 4);
    case Ease::InOutQuart:
        return InOut(t, 4);
    case Ease::InSine:
        return 1 - std::cos(t * halfPi);
    case Ease::OutSine:
        return std::sin(t * halfPi);
    case Ease::InOutSine:
        return (1 - std::cos(t * Mathf::PI)) / 2;
    case Ease::InBack:
        return InBack(t, overshoot);
    case Ease::OutBack:
        return OutBack(t, overshoot);
    case Ease::InOutBack:
        return InOutBack(t, overshoot);
    }
    return t;
}

} // namespace pc
