#include "engine/scene/Lifecycle.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Transform.h"

namespace pc {

Lifecycle::~Lifecycle() = default;

void Lifecycle::ComponentAdded(Component* component) {
    if (dynamic_cast<Transform*>(component) != nullptr) {
        return;
    }
    components_.push_back(component);
    if (component->TakesFramePasses()) {
        framed_.push_back(component);
    }
    if (ConstructionBatch* batch = openBatch()) {
        component->pendingConstruction_ = true;
        batch->components.emplace_back(component);
        return;
    }
    if (component->gameObject()->activeInHierarchy()) {
        Awaken(component);
    }
}

void Lifecycle::ComponentRemoved(Component* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) {
        *it = nullptr;
        hasGaps_ = true;
    }
    auto framed = std::find(framed_.begin(), framed_.end(), component);
    if (framed != framed_.end()) {
        *framed = nullptr;
    }
}

void Lifecycle::EnabledChanged(Component* component) {
    if (component->pendingConstruction_ || !component->gameObject()->activeInHierarchy()) {
        return;
    }
    if (component->enabled()) {
        Awaken(component);
    } else if (component->enableSignalled_) {
        component->enableSignalled_ = false;
        component->OnDisable();
    }
}

void Lifecycle::ActiveChanged(GameObject* object, bool active) {
    ForEachInSubtree(object, active);
}

void Lifecycle::ForEachInSubtree(GameObject* object, bool active) {
    std::vector<Component*> snapshot;
    for (const auto& component : object->components()) {
        snapshot.push_back(component.get());
    }
    for (Component* component : snapshot) {
        if (component->pendingConstruction_ || dynamic_cast<Transform*>(component) != nullptr) {
            continue;
        }
        if (active) {
            Awaken(component);
        } else {
            Disable(component);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (const auto& child : object->children()) {
        children.emplace_back(child.get());
    }
    for (const Ref<GameObject>& child : children) {
        if (child && child->activeSelf()) {
            ForEachInSubtree(child.Get(), active);
        }
    }
}

void Lifecycle::Awaken(Component* component) {
    if (!component->awake_) {
        component->awake_ = true;
        component->Awake();
    }
    // Awake may have switched the object or the component off.
    if (component->enabled() && !component->enableSignalled_ && !component->destroyQueued_ &&
        component->gameObject()->activeInHierarchy()) {
        component->enableSignalled_ = true;
        component->OnEnable();
        if (!component->started_) {
            startQueue_.emplace_back(component);
        }
    }
}

void Lifecycle::Disable(Component* component) {
    if (component->enableSignalled_) {
        component->enableSignalled_ = false;
        component->OnDisable();
    }
    SceneContext::Current().routines().StopAll(component);
}

void Lifecycle::RunPendingStarts() {
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (const Ref<Component>& ref : queue) {
        Component* component = ref.Get();
        if (component != nullptr && !component->started_ && component->isActiveAndEnabled()) {
            component->started_ = true;
            component->Start();
        }
    }
}

template <typename Pass>
void Lifecycle::RunPass(Pass pass) {
    // Components added during the pass wait for the next one; none is freed before the end of
    // the frame, so the snapshot's pointers stay valid.
    size_t count = framed_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = framed_[i];
        // isActiveAndEnabled, read here without a call: this runs for every component, thrice
        // a frame.
        if (component != nullptr && component->started_ && component->enabled_ &&
            component->gameObject_->activeInHierarchy()) {
            pass(component);
        }
    }
}

void Lifecycle::RunFixedUpdate() {
    RunPass([](Component* c) { c->FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
    RunPass([](Component* c) { c->Update(); });
}

void Lifecycle::RunLateUpdate() {
    RunPass([](Component* c) { c->LateUpdate(); });
}

void Lifecycle::QueueDestroy(GameObject* object) {
    if (object != nullptr && !object->destroyQueued_) {
        object->destroyQueued_ = true;
        destroyObjects_.emplace_back(object);
    }
}

void Lifecycle::QueueDestroy(Component* component) {
    if (component == nullptr || component->destroyQueued_) {
        return;
    }
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject "
                   "'{}' instead",
                   component->gameObject()->name());
        return;
    }
    component->destroyQueued_ = true;
    destroyComponents_.emplace_back(component);
}

void Lifecycle::FlushDestroys() {
    // OnDestroy handlers may queue more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (const Ref<Component>& ref : components) {
            Component* component = ref.Get();
            if (component == nullptr) {
                continue;
            }
            if (component->gameObject()->activeInHierarchy()) {
                Disable(component);
            }
            if (component->awake_) {
                component->OnDestroy();
            }
            auto& owned = component->gameObject()->components_;
            std::erase_if(owned, [&](const auto& c) { return c.get() == component; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(object);
            }
        }
    }
    if (hasGaps_) {
        std::erase(components_, nullptr);
        std::erase(framed_, nullptr);
        hasGaps_ = false;
    }
}

void Lifecycle::DestroyNow(GameObject* object) {
    Ref<GameObject> ref(object);
    if (object->activeInHierarchy()) {
        ForEachInSubtree(object, false);
    }
    if (!ref) {
        return;
    }
    CallOnDestroy(object);
    if (ref) {
        std::unique_ptr<GameObject> owned = object->DetachFromOwner();
    }
}

void Lifecycle::CallOnDestroy(GameObject* object) {
    std::vector<Ref<GameObject>> children;
    for (const auto& child : object->children()) {
        children.emplace_back(child.get());
    }
    for (const Ref<GameObject>& child : children) {
        if (child) {
            CallOnDestroy(child.Get());
        }
    }
    std::vector<Ref<Component>> components;
    for (const auto& component : object->components()) {
        components.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (component != nullptr && component->awake_ && !component->pendingConstruction_) {
            component->destroyQueued_ = true;
            component->OnDestroy();
        }
    }
}

void Lifecycle::OpenBatch(ConstructionBatch& batch) {
    batches_.push_back(&batch);
}

void Lifecycle::CloseBatch(ConstructionBatch& batch) {
    std::erase(batches_, &batch);
}

void Lifecycle::ReleaseBatch(ConstructionBatch& batch) {
    std::vector<Ref<Component>> components;
    components.swap(batch.components);
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) {
            component->pendingConstruction_ = false;
        }
    }
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (component != nullptr && component->gameObject()->activeInHierarchy()) {
            Awaken(component);
        }
    }
}

} // namespace pc
