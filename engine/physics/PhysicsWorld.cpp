/*
 * Keeps a list of collider pointers it does not own and answers a ray cast by asking each collider
 * on a wanted layer in turn.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/base/PushBackOnce.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace pc {

void PhysicsWorld::Add(Collider* collider) {
    PushBackOnce(colliders_, collider);
}

void PhysicsWorld::Remove(Collider* collider) {
    std::erase(colliders_, collider);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                uint32_t layerMask) const {
    std::optional<RaycastHit> nearest;
    for (Collider* collider : colliders_) {
        if (!LayerMask::Contains(layerMask, collider->gameObject()->layer())) {
            continue;
        }
        // Each hit shortens the reach for the colliders after it: once one is hit at 5, a cast of
        // 20 asks the rest only up to 5.
        float limit = nearest ? std::min(nearest->distance, maxDistance) : maxDistance;
        std::optional<RaycastHit> hit = collider->Raycast(ray, limit);
        // The strict comparison keeps the earlier collider on a tie.
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = hit;
        }
    }
    return nearest;
}

} // namespace pc
