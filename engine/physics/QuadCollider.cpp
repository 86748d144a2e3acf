/*
 * Meets the ray with the local plane z = 0 and keeps the point if it falls inside the unit square.
 */
#include "engine/physics/QuadCollider.h"

namespace pc {

std::optional<Collider::LocalHit> QuadCollider::IntersectLocal(const LocalRay& ray) const {
    // A ray almost parallel to the plane would divide by nearly zero below.
    if (std::abs(ray.direction.z) < 1e-12f) {
        return std::nullopt;
    }
    float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) {
        return std::nullopt;
    }
    glm::vec3 point = ray.origin + ray.direction * distance;
    if (std::abs(point.x) > 0.5f || std::abs(point.y) > 0.5f) {
        return std::nullopt;
    }
    // A ray travelling towards +z gets the normal (0, 0, -1).
    glm::vec3 towardRay(0, 0, ray.direction.z > 0 ? -1.0f : 1.0f);
    return LocalHit{distance, towardRay, glm::vec2(point.x + 0.5f, point.y + 0.5f)};
}

Collider::LocalBounds QuadCollider::localBounds() const {
    return {glm::vec3(0), 0.7072f}; // half the diagonal of a unit square, rounded up
}

} // namespace pc
