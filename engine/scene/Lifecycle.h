#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"

namespace pc {

class Component;
class GameObject;
class Scene;

/// Components built together (a template instance or a scene being loaded) whose Awake and
/// OnEnable wait until the whole batch is released, so that every field a builder sets is in
/// place before any of them runs.
struct ConstructionBatch {
    std::vector<Ref<Component>> components;
    /// Where the batch's new root objects go; null for the active scene.
    Scene* scene = nullptr;
};

/// Drives the per-component callbacks: awakening and enabling, the Start queue, the update
/// passes and deferred destruction.
class Lifecycle {
public:
    ~Lifecycle();

    void ComponentAdded(Component* component);
    void ComponentRemoved(Component* component);
    void EnabledChanged(Component* component);
    /// Runs OnEnable / OnDisable down the subtree of an object whose active-in-hierarchy state
    /// has just changed (parent first).
    void ActiveChanged(GameObject* object, bool active);

    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    /// Destroys everything queued, including what OnDestroy handlers queue meanwhile.
    void FlushDestroys();
    /// Destroys an object and its subtree now: OnDisable, then OnDestroy child first.
    void DestroyNow(GameObject* object);

    /// While a batch is open, new components join it instead of waking up.
    void OpenBatch(ConstructionBatch& batch);
    void CloseBatch(ConstructionBatch& batch);
    /// Wakes the batch's components that are active, in creation order.
    void ReleaseBatch(ConstructionBatch& batch);
    ConstructionBatch* openBatch() const { return batches_.empty() ? nullptr : batches_.back(); }

private:
    void Awaken(Component* component);
    void Disable(Component* component);
    void ForEachInSubtree(GameObject* object, bool active);
    void CallOnDestroy(GameObject* object);
    /// One pass over its list; a component whose class leaves the pass out (its `idle` bit)
    /// is dropped from the list.
    template <typename Pass>
    void RunPass(std::vector<Component*>& list, uint8_t idle, Pass pass);

    std::vector<Component*> components_;
    /// For each frame pass, the components that take it, in creation order (null: removed).
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    bool hasGaps_ = false;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<ConstructionBatch*> batches_;
};

} // namespace pc
