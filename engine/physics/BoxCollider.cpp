/*
 * Intersects a local-space ray with an axis-aligned box and supplies the sphere that
 * Collider::Raycast tests first. IntersectLocal narrows one interval of distances axis by axis and
 * reports its start.
 */
#include "engine/physics/BoxCollider.h"

#include <limits>

namespace pc {

// The slab test: the ray is inside the box where it is inside all three pairs of faces.
std::optional<Collider::LocalHit> BoxCollider::IntersectLocal(const LocalRay& ray) const {
    glm::vec3 half = glm::abs(size) * 0.5f;
    glm::vec3 low = center - half;
    glm::vec3 high = center + half;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0);
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin[axis];
        float direction = ray.direction[axis];
        // A ray parallel to these faces never crosses them: it misses if it starts outside the
        // pair, otherwise the axis sets no limit.
        if (std::abs(direction) < 1e-12f) {
            if (origin < low[axis] || origin > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float toLow = (low[axis] - origin) / direction;
        float toHigh = (high[axis] - origin) / direction;
        float slabEnter = std::min(toLow, toHigh);
        float slabExit = std::max(toLow, toHigh);
        // The latest entry decides the face hit. For a box of size 2 at the origin, a ray from z =
        // -5 along +z enters at 4 with normal -z.
        if (slabEnter > enter) {
            enter = slabEnter;
            normal = glm::vec3(0);
            normal[axis] = direction > 0 ? -1.0f : 1.0f;
        }
        exit = std::min(exit, slabExit);
    }
    // A negative entry means the ray starts inside the box or beyond it.
    if (enter > exit || enter < 0) {
        return std::nullopt;
    }
    return LocalHit{enter, normal};
}

Collider::LocalBounds BoxCollider::localBounds() const {
    // Half the diagonal reaches every corner; a smaller radius would make Raycast drop real hits.
    return {center, glm::length(size) * 0.5f};
}

} // namespace pc
