#pragma once

#include "engine/physics/Collider.h"

namespace pc {

/// A unit quad: 1 x 1 in its object's local x-y plane, centred on the origin, its front facing
/// local -z. Scale the transform to size it; to lay it flat on the ground (front up), turn it
/// 90 degrees about x. Ray casts hit it from either side. The texture coordinate runs from
/// (0, 0) at local (-0.5, -0.5) to (1, 1) at (0.5, 0.5): u along +x, v along +y, so the texture
/// reads upright to a viewer in front of it.
class QuadCollider final : public Collider {
protected:
    std::optional<LocalHit> IntersectLocal(const LocalRay& ray) const override;
    LocalBounds localBounds() const override;
};

} // namespace pc
