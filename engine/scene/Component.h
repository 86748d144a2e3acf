#pragma once

#include <cstdint>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"

namespace pc {

class GameObject;
class Transform;

/// The frame's per-component passes, as bits.
namespace FramePass {
inline constexpr uint8_t kFixedUpdate = 1;
inline constexpr uint8_t kUpdate = 2;
inline constexpr uint8_t kLateUpdate = 4;
} // namespace FramePass

/// A behaviour attached to a game object. The engine calls, in this order: Awake when the
/// object is first active, OnEnable whenever it becomes active and enabled, Start before the
/// first Update, then FixedUpdate / Update / LateUpdate every frame while active and enabled,
/// OnDisable when it stops being so, and OnDestroy when destroyed (if it was ever awake).
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    /// Runs the routine at once up to its first wait; it stops when the object is deactivated
    /// or destroyed. Starting on an inactive object is refused with an error line.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Left out by a class, a pass's first call marks the component and the pass drops it.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// False for a class that never acts in FixedUpdate, Update or LateUpdate (a final one, so
    /// no subclass can start to): the frame's passes leave it out instead of asking each frame
    /// whether it is active.
    virtual bool TakesFramePasses() const { return true; }

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    /// OnEnable has run and OnDisable has not yet.
    bool enableSignalled_ = false;
    /// Built as part of a template or scene whose lifecycle has not begun yet.
    bool pendingConstruction_ = false;
    bool destroyQueued_ = false;
    /// The frame passes its class leaves out, as found on their first calls (FramePass bits).
    uint8_t idlePasses_ = 0;
};

} // namespace pc

#include "engine/scene/GameObject.h"

namespace pc {

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

} // namespace pc
