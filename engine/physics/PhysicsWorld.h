#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace pc {

class Collider;

/// The colliders of one run that ray casts can hit: those enabled on active objects. A
/// collider joins when it is enabled and leaves when it is disabled or destroyed.
class PhysicsWorld {
public:
    void Add(Collider* collider);
    void Remove(Collider* collider);

    /// The nearest hit within maxDistance among the colliders whose object's layer is in
    /// layerMask; on equal distances the one enabled first. Nothing on a miss.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const;

private:
    std::vector<Collider*> colliders_;
};

} // namespace pc
