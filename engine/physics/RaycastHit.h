#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace pc {

class Collider;

/// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0};
    /// The unit surface normal at the point, on the side the ray came from.
    glm::vec3 normal{0, 1, 0};
    /// Along the ray from its origin, in world units.
    float distance = 0;
    /// The texture coordinate at the point for a QuadCollider; (0, 0) for a BoxCollider.
    glm::vec2 textureCoord{0};
    /// The collider hit; reads empty once it is destroyed.
    Ref<Collider> collider;
};

} // namespace pc
