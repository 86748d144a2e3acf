/*
 * Carries colours as four floats whose arithmetic treats alpha like the other channels and clamps
 * no result, so sums and scaled colours can leave [0, 1].
 */
#pragma once

#include "engine/math/Math.h"

namespace pc {

/// A linear RGBA colour with float channels, nominally in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// From 8-bit channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // 51 becomes 0.2 and 255 becomes 1; values outside 0 to 255 are not clamped.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// Interpolates every channel with t clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }

    // Compares the floats exactly, so colours that differ only by rounding are unequal.
    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled too: opaque white times 0.5 is a half-transparent grey.
    friend Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
};

inline Color Color::Lerp(const Color& from, const Color& to, float t) {
    // With t = 1.5 the clamp gives 1, so the result stops at `to`.
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

} // namespace pc
