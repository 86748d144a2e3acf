#include "engine/render/SplineRibbon.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SplineMesh.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

/// Brightness at the edges of the strand, and the extra along its middle.
constexpr float kEdgeShade = 0.62f;
constexpr float kMiddleLift = 0.38f;
/// Depth of the twist stripes, and their pitch along the rope in widths.
constexpr float kTwistShade = 0.1f;
constexpr float kTwistPitch = 2.0f;

/// The side direction of the ribbon at a point: square to the curve and to the line of sight.
glm::vec3 SideAt(const glm::vec3& point, const glm::vec3& tangent, const Camera& camera) {
    const Transform& eye = *camera.transform();
    glm::vec3 toEye = camera.orthographic ? -eye.forward() : eye.position() - point;
    glm::vec3 side = glm::cross(tangent, toEye);
    float length = glm::length(side);
    // Looking straight along the rope: any side will do; the screen's keeps it steady.
    return length > 1e-6f ? side / length : eye.right();
}

Color Shade(const Color& base, float across, float along, float width) {
    float middle = 1 - across * across;
    float twist = std::sin(2 * Mathf::PI * along / (kTwistPitch * width) + Mathf::PI * across);
    float shade = kEdgeShade + kMiddleLift * middle + kTwistShade * middle * twist;
    return {Mathf::Clamp01(base.r * shade), Mathf::Clamp01(base.g * shade),
            Mathf::Clamp01(base.b * shade), base.a};
}

} // namespace

std::vector<WorldVertex> SplineRibbon(const SplineMesh& spline, const Camera& camera) {
    std::vector<WorldVertex> grid;
    if (!spline.material || spline.nodeCount() < 2 || !(spline.width > 0)) {
        return grid;
    }
    std::vector<glm::vec3> curve = spline.SampleCurve();
    std::vector<float> along(curve.size(), 0.0f);
    for (size_t i = 1; i < curve.size(); ++i) {
        along[i] = along[i - 1] + glm::distance(curve[i - 1], curve[i]);
    }
    float total = std::max(along.back(), 1e-6f);
    Color base = spline.material->color();
    float halfWidth = spline.width * 0.5f;
    grid.reserve(curve.size() * (kRibbonColumns + 1));
    for (size_t i = 0; i < curve.size(); ++i) {
        glm::vec3 tangent = curve[std::min(i + 1, curve.size() - 1)] - curve[i > 0 ? i - 1 : 0];
        glm::vec3 side = SideAt(curve[i], tangent, camera);
        for (int column = 0; column <= kRibbonColumns; ++column) {
            float across = 2.0f * static_cast<float>(column) / kRibbonColumns - 1.0f;
            grid.push_back({curve[i] + side * (across * halfWidth),
                            {along[i] / total, (across + 1) * 0.5f},
                            Shade(base, across, along[i], spline.width)});
        }
    }
    return grid;
}

} // namespace pc
