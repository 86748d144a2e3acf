/*
 * Turns changes of components and objects into callbacks, with flags on each component recording
 * which have already run. Added components enter the pass lists at once but are skipped there
 * until RunPendingStarts has started them; those built inside a batch wait for ReleaseBatch before
 * they awaken. Callbacks may change the tree or these lists, so loops work on snapshots or a fixed
 * count, and a removed component leaves a null entry. Engine::Step runs starts, fixed updates,
 * updates and late updates, then FlushDestroys, which frees what was queued and closes the gaps.
 */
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
        fixedUpdates_.push_back(component);
        updates_.push_back(component);
        lateUpdates_.push_back(component);
    }
    // Awake is put off so that it does not run on a half-built object.
    if (ConstructionBatch* batch = openBatch()) {
        component->pendingConstruction_ = true;
        batch->components.emplace_back(component);
        return;
    }
    if (component->gameObject()->activeInHierarchy()) {
        Awaken(component);
    }
}

// Called from the destructor, so the pointer is compared and not followed. Entries become null
// instead of being erased because a pass may be walking the list by index.
void Lifecycle::ComponentRemoved(Component* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) {
        *it = nullptr;
        hasGaps_ = true;
    }
    for (std::vector<Component*>* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        auto framed = std::find(list->begin(), list->end(), component);
        if (framed != list->end()) {
            *framed = nullptr;
        }
    }
}

// Nothing is lost by returning early: ActiveChanged or ReleaseBatch later reads the enabled flag
// through Awaken.
void Lifecycle::EnabledChanged(Component* component) {
    if (component->pendingConstruction_ || !component->gameObject()->activeInHierarchy()) {
        return;
    }
    if (component->enabled()) {
        Awaken(component);
    } else if (component->enableSignalled_) {
        // Cleared before the call, so a handler that changes the state again does not get a second
        // OnDisable for the same OnEnable. Unlike Disable, this branch does not stop the
        // component's routines.
        component->enableSignalled_ = false;
        component->OnDisable();
    }
}

void Lifecycle::ActiveChanged(GameObject* object, bool active) {
    ForEachInSubtree(object, active);
}

void Lifecycle::ForEachInSubtree(GameObject* object, bool active) {
    // Handlers may add components or children, which would invalidate iterators into the live
    // vectors.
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
        // A child that is switched off itself was inactive before and stays so, and its whole
        // branch with it.
        if (child && child->activeSelf()) {
            ForEachInSubtree(child.Get(), active);
        }
    }
}

// Can be called repeatedly: awake_ limits Awake to one call, and enableSignalled_ pairs each
// OnEnable with an OnDisable. Both are set before their callback, so a handler that comes back
// here does not repeat it. A disabled component on an active object gets Awake but no OnEnable.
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
    // Outside the check above, because a disabled component on an active object can still have
    // routines running.
    SceneContext::Current().routines().StopAll(component);
}

void Lifecycle::RunPendingStarts() {
    std::vector<Ref<Component>> queue;
    // The swap leaves components enabled by a Start handler for the next call, so their first
    // Update comes a frame later.
    queue.swap(startQueue_);
    for (const Ref<Component>& ref : queue) {
        Component* component = ref.Get();
        // A component enabled, disabled and enabled again before this point is queued twice;
        // started_ lets one Start through. One that is off now loses its entry, and Awaken queues
        // it again when it comes back.
        if (component != nullptr && !component->started_ && component->isActiveAndEnabled()) {
            component->started_ = true;
            component->Start();
        }
    }
}

template <typename Pass>
void Lifecycle::RunPass(std::vector<Component*>& list, uint8_t idle, Pass pass) {
    // Components added during the pass wait for the next one; none is freed before the end of
    // the frame, so the snapshot's pointers stay valid.
    size_t count = list.size();
    bool dropped = false;
    // Indexing, not iterators, because a callback that adds a component can reallocate the list.
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // isActiveAndEnabled, read here without a call: this runs for every component, thrice
        // a frame.
        if (component != nullptr && component->started_ && component->enabled_ &&
            component->gameObject_->activeInHierarchy()) {
            pass(component);
            // For the update pass idle is 2: the base Update sets that bit, so the entry goes,
            // while the late update list, tested with 4, keeps its own.
            if ((component->idlePasses_ & idle) != 0) {
                list[i] = nullptr;
                dropped = true;
            }
        }
    }
    // Erasing waits until the loop is over, since it would shift the indexes still to be visited.
    if (dropped) {
        std::erase(list, nullptr);
    }
}

void Lifecycle::RunFixedUpdate() {
    RunPass(fixedUpdates_, FramePass::kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
    RunPass(updates_, FramePass::kUpdate, [](Component* c) { c->Update(); });
}

void Lifecycle::RunLateUpdate() {
    RunPass(lateUpdates_, FramePass::kLateUpdate, [](Component* c) { c->LateUpdate(); });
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
        // Components go before objects: when both a component and its object are queued, the
        // component is gone before the object's turn and gets one OnDestroy.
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
            // Erasing frees the component, and its destructor calls ComponentRemoved, which leaves
            // the gaps closed at the end.
            std::erase_if(owned, [&](const auto& c) { return c.get() == component; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (const Ref<GameObject>& ref : objects) {
            // If a parent and its child are both queued, parent first, the child is freed with the
            // parent and its reference is null here.
            if (GameObject* object = ref.Get()) {
                DestroyNow(object);
            }
        }
    }
    if (hasGaps_) {
        std::erase(components_, nullptr);
        std::erase(fixedUpdates_, nullptr);
        std::erase(updates_, nullptr);
        std::erase(lateUpdates_, nullptr);
        hasGaps_ = false;
    }
}

void Lifecycle::DestroyNow(GameObject* object) {
    Ref<GameObject> ref(object);
    if (object->activeInHierarchy()) {
        ForEachInSubtree(object, false);
    }
    // The OnDisable handlers have just run, so the object is checked again before it is used.
    if (!ref) {
        return;
    }
    CallOnDestroy(object);
    if (ref) {
        // The detached object and its whole branch are freed when this pointer goes out of scope.
        std::unique_ptr<GameObject> owned = object->DetachFromOwner();
    }
}

// Works from the deepest children up, the reverse of deactivation, which tells the parent first.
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
            // Keeps the handler from queueing this component again, and Awaken from enabling it.
            component->destroyQueued_ = true;
            component->OnDestroy();
        }
    }
}

// The batch's address is stored, so it must stay in place until CloseBatch.
void Lifecycle::OpenBatch(ConstructionBatch& batch) {
    batches_.push_back(&batch);
}

void Lifecycle::CloseBatch(ConstructionBatch& batch) {
    std::erase(batches_, &batch);
}

void Lifecycle::ReleaseBatch(ConstructionBatch& batch) {
    std::vector<Ref<Component>> components;
    components.swap(batch.components);
    // All flags are cleared before the first Awake, because that Awake may activate or enable
    // another component of the batch, which would be ignored while still marked pending.
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) {
            component->pendingConstruction_ = false;
        }
    }
    // A component already awakened by an earlier one's handler passes through Awaken again without
    // a repeated callback.
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (component != nullptr && component->gameObject()->activeInHierarchy()) {
            Awaken(component);
        }
    }
}

} // namespace pc
