#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/base/CurrentInstance.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace pc {

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    glm::mat4 localToWorld = transform()->localToWorldMatrix();
    glm::mat3 linear(localToWorld);
    // Most rays pass wide of most colliders: a test against a bounding sphere in world space
    // spares them the inverse. The matrix's Frobenius norm bounds how far it can stretch any
    // direction, skew from turned, unevenly scaled parents included.
    LocalBounds bounds = localBounds();
    float stretch = std::sqrt(glm::dot(linear[0], linear[0]) + glm::dot(linear[1], linear[1]) +
                              glm::dot(linear[2], linear[2]));
    float radius = bounds.radius * stretch;
    glm::vec3 toCenter = glm::vec3(localToWorld * glm::vec4(bounds.center, 1)) - ray.origin;
    float along = glm::dot(toCenter, ray.direction);
    if (along < -radius || along - radius > maxDistance ||
        glm::dot(toCenter, toCenter) - along * along > radius * radius) {
        return std::nullopt;
    }
    // A zero scale flattens the shape to nothing a ray can meet.
    if (std::abs(glm::determinant(linear)) < 1e-12f) {
        return std::nullopt;
    }
    glm::mat4 worldToLocal = glm::inverse(localToWorld);
    LocalRay local{glm::vec3(worldToLocal * glm::vec4(ray.origin, 1)),
                   glm::vec3(worldToLocal * glm::vec4(ray.direction, 0))};
    std::optional<LocalHit> hit = IntersectLocal(local);
    if (!hit || hit->distance > maxDistance) {
        return std::nullopt;
    }
    // Normals go to world space by the inverse transpose, so they stay normal under scale.
    glm::vec3 normal = glm::normalize(glm::transpose(glm::mat3(worldToLocal)) * hit->normal);
    return RaycastHit{ray.GetPoint(hit->distance), normal, hit->distance, hit->textureCoord,
                      Ref<Collider>(this)};
}

void Collider::OnEnable() {
    CurrentInstance<PhysicsWorld>::Get().Add(this);
}

void Collider::OnDisable() {
    CurrentInstance<PhysicsWorld>::Get().Remove(this);
}

} // namespace pc
