#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Object.h"

namespace pc {

class Component;
class Scene;
class Transform;

/// A node of the scene: a name, an active switch, a layer, a Transform and components. It owns
/// its components and its children; a root object is owned by its scene.
class GameObject final : public Object {
public:
    /// A new active object under `parent`, or a root of the scene being built (or the active
    /// scene) when parent is null.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        return activeVersion_ == hierarchyVersion_.load(std::memory_order_relaxed)
                   ? activeInHierarchy_
                   : RefreshActiveInHierarchy();
    }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    /// Adds a component; unless it belongs to a template or scene still being built, Awake and
    /// OnEnable run at once when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    /// Searches this object and its descendants, depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Searches this object and its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    /// The names from the root to this object joined by "/".
    std::string path() const;
    /// The first active object in the loaded scenes whose path ends with `path` (names joined
    /// by "/", matched on whole names), or nullptr.
    static GameObject* Find(std::string_view path);

    /// Marks the object for destruction at the end of the frame, with its children.
    static void Destroy(GameObject* object);
    /// Marks a component for destruction at the end of the frame (not the Transform).
    static void Destroy(Component* component);
    /// Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parent() const { return parent_; }

private:
    explicit GameObject(std::string name);

    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneSystem;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AddToOwner(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene,
                    int siblingIndex = -1);
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    /// activeInHierarchy as of `activeVersion_`: every change of an object's own state or
    /// parent moves `hierarchyVersion_` on, so the passes over every component each frame read
    /// it without walking the parents.
    bool RefreshActiveInHierarchy() const;
    mutable bool activeInHierarchy_ = false;
    mutable uint64_t activeVersion_ = 0;
    static inline std::atomic<uint64_t> hierarchyVersion_{1};
    bool destroyQueued_ = false;
    int layer_ = 0;
};

// Templates

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

namespace detail {

/// The component as a T, or null. A final T is matched by its exact type, cheaper than a cast:
/// nothing derives from it, so a cast could find it nowhere else. The program is one executable,
/// so each type has one type_info, and comparing their addresses is exact (type_info's own
/// comparison falls back to comparing the names' text on every mismatch). (The component's own
/// type is a parameter so that it need be complete only where this is used.)
template <typename T, typename Base = Component>
T* ComponentAs(Base* component) {
    if constexpr (std::is_final_v<T>) {
        return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

} // namespace detail

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = detail::ComponentAs<T>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = detail::ComponentAs<T>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) {
        return found;
    }
    for (T* own : GetComponents<T>()) {
        found.push_back(own);
    }
    for (const auto& child : children_) {
        for (T* below : child->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(below);
        }
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace pc
