/*
 * Works out which part of the unit square a partial fill shows: a rectangle for linear fills, a
 * triangle fan for radial ones. Radial angles are in degrees, counterclockwise from the middle of
 * the right edge.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {

// Degrees per radian, so dividing by it converts to radians.
constexpr float kDegrees = 180.0f / glm::pi<float>();

float OriginAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Bottom:
        return -90;
    case FillOrigin::Right:
        return 0;
    case FillOrigin::Top:
        return 90;
    case FillOrigin::Left:
        return 180;
    }
    return -90;
}

/// Where the ray from the centre at `degrees` leaves the unit square.
glm::vec2 EdgePoint(float degrees) {
    glm::vec2 direction(std::cos(degrees / kDegrees), std::sin(degrees / kDegrees));
    // Stretches the direction until its larger component is 0.5. At 45 degrees both are about
    // 0.707, so reach is about 0.707 and the point is the corner (1, 1).
    float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + direction * reach;
}

} // namespace

Rect LinearFillArea(FillMethod method, FillOrigin origin, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::Vertical) {
        return origin == FillOrigin::Top ? Rect(0, 1 - amount, 1, amount) : Rect(0, 0, 1, amount);
    }
    return origin == FillOrigin::Right ? Rect(1 - amount, 0, amount, 1) : Rect(0, 0, amount, 1);
}

std::vector<glm::vec2> RadialFillFan(FillOrigin origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<glm::vec2> fan;
    if (amount <= 0) {
        return fan;
    }
    float start = OriginAngle(origin);
    float sweep = amount * 360;
    float turn = clockwise ? -1.0f : 1.0f;

    // The corners sit at 45 degrees plus quarter turns; take those the sweep passes.
    std::vector<float> corners;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees travelled from the start to this corner; adding 720 keeps the operand of fmod
        // positive. Clockwise from Top (90), the corner at 45 gives 45 and the one at 135 gives
        // 315.
        float along = std::fmod((corner - start) * turn + 720.0f, 360.0f);
        if (along < sweep) {
            corners.push_back(along);
        }
    }
    // The loop visits corners in a fixed order; the fan needs them in sweep order or its triangles
    // would overlap.
    std::sort(corners.begin(), corners.end());

    fan.push_back(glm::vec2(0.5f));
    fan.push_back(EdgePoint(start));
    for (float along : corners) {
        fan.push_back(EdgePoint(start + along * turn));
    }
    fan.push_back(EdgePoint(start + sweep * turn));
    return fan;
}

} // namespace pc
