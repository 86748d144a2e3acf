#pragma once

#include <string_view>

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"

namespace pc {

enum class Space { World, Self };

/// Placement of a game object relative to its parent, and the hierarchy of objects. World
/// values are derived from the chain of parents on every read.
class Transform : public Component {
public:
    // Hierarchy

    /// The parent, or nullptr for a root.
    Transform* parent() const;
    Transform* root() const;
    /// Moves this object under `parent` (null: a root of its scene). With worldPositionStays the
    /// world position, rotation and (as far as possible) scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    /// The descendant at a relative path of names joined by "/", active or not; nullptr if none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // Local placement

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);

    // World placement

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    /// The world scale, ignoring any skew from rotated, non-uniformly scaled parents.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    /// Turns so that forward points at the target, with up as close to worldUp as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0}) {
        LookAt(target.position(), worldUp);
    }
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);

    /// Moves on whenever this transform's own values change (not its parents').
    uint64_t version() const { return version_; }

private:
    /// Marks this transform's world matrices, and those of its descendants, out of date.
    void InvalidateWorld();
    /// The same after a change of parent, when a stale transform may have fresh descendants.
    void ForceInvalidateWorld();

    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    uint64_t version_ = 0;
    // World matrices are cached; a stale transform implies stale descendants.
    mutable glm::mat4 localToWorld_{1};
    mutable glm::mat4 worldToLocal_{1};
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
};

} // namespace pc
