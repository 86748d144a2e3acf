/*
 * Keeps the tree of scene objects, in which a unique_ptr in the parent's children_ or the scene's
 * roots_ owns each attached object. AddToOwner puts an object into such a list and DetachFromOwner
 * takes it out, so a move is a detach followed by an add. Both move the shared hierarchyVersion_
 * on, as SetActive does, which makes cached active states stale until they are next read. Adding a
 * component, flipping the effective active state and destroying are handed to the Lifecycle, which
 * runs the callbacks.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Transform.h"

namespace pc {

// The Transform goes straight into components_ because Attach refuses one. Being first in the
// list, it is destroyed last, so other components' destructors can still reach it.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) {
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->AddToOwner(std::move(object), parent->gameObject(), parent->gameObject()->scene());
    } else {
        raw->AddToOwner(std::move(object), nullptr,
                        &SceneContext::Current().scenes().creationTarget());
    }
    return raw;
}

Scene* GameObject::scene() const {
    return scene_;
}

// The version counter is shared by all objects, so one change anywhere makes each cache recompute
// once on its next read. Asking the parent refreshes its cache too, which spares its other
// children the walk.
bool GameObject::RefreshActiveInHierarchy() const {
    uint64_t version = hierarchyVersion_.load(std::memory_order_relaxed);
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy());
    activeVersion_ = version;
    return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Under an inactive parent the effective state is false before and after, so the switch is
    // stored and no callback runs.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Without this step the next read would return the value cached two lines above.
    hierarchyVersion_.fetch_add(1, std::memory_order_relaxed);
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        SceneContext::Current().lifecycle().ActiveChanged(this, nowActive);
    }
}

std::string GameObject::path() const {
    std::string result = name_;
    for (const GameObject* object = parent_; object != nullptr; object = object->parent_) {
        result = object->name_ + "/" + result;
    }
    return result;
}

namespace {

// Compares names from the last one upwards: for "UI/Menu" the object must be named "Menu" and its
// parent "UI", whatever lies above. Running out of parents before names is a mismatch.
bool PathEndsWith(const GameObject& object, std::string_view path) {
    const GameObject* current = &object;
    while (!path.empty()) {
        if (current == nullptr) {
            return false;
        }
        size_t slash = path.rfind('/');
        std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (current->name() != name) {
            return false;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
        current = current->parent();
    }
    return true;
}

// Checking activeSelf is enough because the search comes down from a root: an inactive object ends
// the search of its whole branch.
GameObject* FindBelow(GameObject& object, std::string_view path) {
    if (!object.activeSelf()) {
        return nullptr;
    }
    if (PathEndsWith(object, path)) {
        return &object;
    }
    for (const auto& child : object.children()) {
        if (GameObject* found = FindBelow(*child, path)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view path) {
    // PathEndsWith accepts an empty path for any object, so it has to be turned away here.
    if (path.empty()) {
        return nullptr;
    }
    for (Scene* scene : SceneContext::Current().scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            if (GameObject* found = FindBelow(*root, path)) {
                return found;
            }
        }
    }
    return nullptr;
}

void GameObject::Destroy(GameObject* object) {
    SceneContext::Current().lifecycle().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    SceneContext::Current().lifecycle().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    if (object->parent_ != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' has a parent",
                     object->path());
        return;
    }
    SceneContext::Current().scenes().MakePersistent(object);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        Log::Error("AddComponent: '{}' already has its Transform", name_);
        return;
    }
    // The owner must be set and the component stored before ComponentAdded, which may run Awake at
    // once, and Awake may look up its object or sibling components.
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    SceneContext::Current().lifecycle().ComponentAdded(raw);
}

// The object must be in its owner's list. Afterwards the returned pointer alone keeps it alive,
// and scene_ still names the old scene so that AddToOwner can tell whether it changes.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    hierarchyVersion_.fetch_add(1, std::memory_order_relaxed);
    return self;
}

void GameObject::AddToOwner(std::unique_ptr<GameObject> self, GameObject* parent, Scene* scene,
                            int siblingIndex) {
    parent_ = parent;
    hierarchyVersion_.fetch_add(1, std::memory_order_relaxed);
    auto& siblings = parent ? parent->children_ : scene->roots_;
    // With three siblings, index 0 inserts in front and 3 at the end; -1 or 4 is out of range and
    // appends.
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(siblings.size())) {
        siblings.push_back(std::move(self));
    } else {
        siblings.insert(siblings.begin() + siblingIndex, std::move(self));
    }
    if (scene_ != scene) {
        SetSceneRecursive(scene);
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

} // namespace pc
