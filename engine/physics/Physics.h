#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace pc {

/// Ray casts against the running engine's colliders, in the shape game code expects.
class Physics {
public:
    /// The nearest hit along the ray within maxDistance among the enabled colliders on active
    /// objects whose layer is in layerMask (LayerMask::Of builds one); nothing on a miss.
    static std::optional<RaycastHit>
    Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
            uint32_t layerMask = LayerMask::kEverything);
};

} // namespace pc
