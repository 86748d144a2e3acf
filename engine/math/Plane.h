#pragma once

#include <optional>

#include "engine/math/Ray.h"

namespace pc {

/// The plane of points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    /// The plane through `point` facing along `inNormal` (normalised).
    Plane(const glm::vec3& inNormal, const glm::vec3& point)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, point)) {}

    float GetDistanceToPoint(const glm::vec3& point) const {
        return glm::dot(normal, point) + distance;
    }
    /// The distance along the ray to the plane, or nothing when the ray is parallel to it or
    /// the plane lies behind the origin.
    std::optional<float> Raycast(const Ray& ray) const {
        float along = glm::dot(ray.direction, normal);
        if (std::abs(along) < 1e-7f) {
            return std::nullopt;
        }
        float enter = -GetDistanceToPoint(ray.origin) / along;
        if (enter < 0) {
            return std::nullopt;
        }
        return enter;
    }
};

} // namespace pc
