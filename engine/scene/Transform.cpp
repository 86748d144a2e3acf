/*
 * Places objects relative to their parents and derives world values from that. Parent links and
 * child lists belong to the game objects; the code here asks them and moves objects between
 * owners. World-space setters convert to local values and end in the local setters, which raise
 * the version and mark cached matrices stale down the subtree. The matrices are rebuilt only when
 * read, parents first.
 */
#include "engine/scene/Transform.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"

namespace pc {

namespace {

// Divides by component and gives 0 where the divisor is nearly 0, so a parent flattened on one
// axis does not put infinities or NaN into a child's scale.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    auto part = [](float x, float y) { return std::abs(y) < 1e-12f ? 0.0f : x / y; };
    return {part(a.x, b.x), part(a.y, b.y), part(a.z, b.z)};
}

} // namespace

// Hierarchy

Transform* Transform::parent() const {
    GameObject* up = gameObject()->parent();
    return up ? up->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* top = this;
    while (Transform* next = top->parent()) {
        top = next;
    }
    return const_cast<Transform*>(top);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) {
        return;
    }
    // IsChildOf counts a transform as its own child, so this also refuses making an object its own
    // parent. A cycle would make the walks up the parents endless.
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'",
                   gameObject()->name(), newParent->gameObject()->name());
        return;
    }
    // World values and the active state must be read while the old parent is still attached; after
    // the move they would come from the new one.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();

    GameObject* self = gameObject();
    // The object joins its new parent's scene. Without a parent it stays in the scene it is in.
    Scene* scene = newParent ? newParent->gameObject()->scene() : self->scene();
    self->AddToOwner(self->DetachFromOwner(), newParent ? newParent->gameObject() : nullptr, scene);

    ForceInvalidateWorld();

    // Each setter solves for the local value under the new parent. For scale this is a division:
    // world scale 4 under a parent of scale 2 becomes local scale 2. Without this block the local
    // values stay and the object may jump in the world.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        SetLocalScale(SafeDivide(worldScale, parentScale));
    }
    ++version_;
    // Moving under an inactive parent, or out from one, changes whether the object is active in
    // the hierarchy though its own flag is untouched, so the lifecycle has to be told.
    if (wasActive != self->activeInHierarchy()) {
        SceneContext::Current().lifecycle().ActiveChanged(self, self->activeInHierarchy());
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Log::Error("GetChild: index {} is out of range for '{}' ({} children)", index,
                   gameObject()->name(), children.size());
        return nullptr;
    }
    return children[static_cast<size_t>(index)]->transform();
}

// Takes one name per round and goes down into the first child that bears it, without going back:
// if two children are called "A" and only the second holds "B", "A/B" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject()->children()) {
            if (child->name() == name) {
                next = child->transform();
                break;
            }
        }
        current = next;
    }
    // An empty path never leaves the start, and that counts as not found rather than as this
    // transform.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    const auto& siblings = self->parent() ? self->parent()->children() : self->scene()->roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == self) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The object is taken out before it is put back, so the index refers to the list without it:
// moving A to 1 in A, B, C gives B, A, C. Owner and scene are read first, while it is still
// attached.
void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    GameObject* owner = self->parent();
    Scene* scene = self->scene();
    self->AddToOwner(self->DetachFromOwner(), owner, scene, index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(-1);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// Local placement

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    ++version_;
    InvalidateWorld();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Keeps the stored rotation at unit length, which the matrix conversion relies on and repeated
    // multiplication would slowly erode.
    localRotation_ = glm::normalize(rotation);
    ++version_;
    InvalidateWorld();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    ++version_;
    InvalidateWorld();
}

void Transform::ForceInvalidateWorld() {
    // Clearing the flag gets past the early return in InvalidateWorld, so the walk reaches the
    // descendants even if this transform was already stale.
    worldStale_ = false;
    InvalidateWorld();
}

void Transform::InvalidateWorld() {
    // Stopping here is sound because reading a child's matrix refreshes its parents first, so
    // nothing below a stale transform is fresh. It also makes repeated setter calls cheap.
    if (worldStale_) {
        return;
    }
    worldStale_ = true;
    inverseStale_ = true;
    for (const auto& child : gameObject()->children()) {
        child->transform()->InvalidateWorld();
    }
}

// World placement

glm::vec3 Transform::position() const {
    Transform* up = parent();
    return up ? glm::vec3(up->localToWorldMatrix() * glm::vec4(localPosition_, 1)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
    Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    Transform* up = parent();
    return up ? glm::normalize(up->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    Transform* up = parent();
    // Solves parent rotation times local rotation = wanted rotation for the local part.
    SetLocalRotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
    Transform* up = parent();
    return up ? up->lossyScale() * localScale_ : localScale_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldStale_) {
        glm::mat4 local = glm::mat4_cast(localRotation_);
        // Scaling the columns applies scale before rotation, and the last column then moves the
        // result: with no rotation, scale 2 and position (5, 0, 0), the local point (1, 0, 0) maps
        // to (7, 0, 0).
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = glm::vec4(localPosition_, 1);
        Transform* up = parent();
        localToWorld_ = up ? up->localToWorldMatrix() * local : local;
        worldStale_ = false;
        inverseStale_ = true;
    }
    return localToWorld_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    // This call must come before the test below, as rebuilding the world matrix marks the inverse
    // stale.
    const glm::mat4& world = localToWorldMatrix();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    // Only rotation is applied, so the length of the direction is kept whatever the scale.
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    // A target at the object's own position gives no direction to face, so the rotation stays as
    // it is.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    glm::quat turn = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the branch below multiplies
        // on the left to turn about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    // In Self space the offset follows the object's rotation but not its scale: an offset of 1
    // moves it 1 world unit.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

} // namespace pc
