#pragma once

#include "engine/physics/Collider.h"

namespace pc {

/// A box in its object's local space, turned and scaled with the transform.
class BoxCollider final : public Collider {
public:
    /// The box's centre in local space.
    glm::vec3 center{0};
    /// The box's edge lengths in local space (signs are ignored).
    glm::vec3 size{1};

protected:
    std::optional<LocalHit> IntersectLocal(const LocalRay& ray) const override;
    LocalBounds localBounds() const override;
};

} // namespace pc
