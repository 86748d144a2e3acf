/*
 * Forwards the static ray cast to the PhysicsWorld that CurrentInstance gives, so callers need not
 * hold one.
 */
#include "engine/physics/Physics.h"

#include "engine/base/CurrentInstance.h"
#include "engine/physics/PhysicsWorld.h"

namespace pc {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return CurrentInstance<PhysicsWorld>::Get().Raycast(ray, maxDistance, layerMask);
}

} // namespace pc
