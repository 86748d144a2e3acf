#pragma once

#include <optional>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace pc {

/// A shape that ray casts can hit, placed by its object's transform (position, rotation and
/// scale). Ray casts see it while it is enabled on an active object, on its object's layer.
class Collider : public Component {
public:
    /// Where the ray first enters the shape within maxDistance; nothing on a miss. A ray that
    /// starts inside a box does not hit it. Layer and enabled state are the caller's business.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);

protected:
    /// A ray in the collider's local space. The direction keeps the world ray's length scale,
    /// so a distance t along it is the same world distance.
    struct LocalRay {
        glm::vec3 origin;
        glm::vec3 direction;
    };
    /// The shape's first hit along the local ray: the distance, the outward normal in local
    /// space and the texture coordinate.
    struct LocalHit {
        float distance;
        glm::vec3 normal;
        glm::vec2 textureCoord{0};
    };
    virtual std::optional<LocalHit> IntersectLocal(const LocalRay& ray) const = 0;
    /// A sphere in local space that holds the whole shape.
    struct LocalBounds {
        glm::vec3 center;
        float radius;
    };
    virtual LocalBounds localBounds() const = 0;

    void OnEnable() final;
    void OnDisable() final;
};

} // namespace pc
