#include "engine/physics/Physics.h"

#include "engine/scene/Engine.h"

namespace pc {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return Engine::Current().physics().Raycast(ray, maxDistance, layerMask);
}

} // namespace pc
