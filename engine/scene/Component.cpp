/*
 * Forwards a component's state changes and routine calls to the running SceneContext, whose
 * lifecycle and routine scheduler act on them; the component itself keeps just flags and a pointer
 * to its object.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Transform.h"

namespace pc {

// TryCurrent, because a component may be destroyed with no context running, and then there is no
// list to clear its pointer from.
Component::~Component() {
    if (SceneContext* context = SceneContext::TryCurrent()) {
        context->lifecycle().ComponentRemoved(this);
    }
}

Transform* Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    SceneContext::Current().lifecycle().EnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

// A class without an override lands here, and the bit makes RunPass drop the component from this
// pass after one call.
void Component::FixedUpdate() {
    idlePasses_ |= FramePass::kFixedUpdate;
}

void Component::Update() {
    idlePasses_ |= FramePass::kUpdate;
}

void Component::LateUpdate() {
    idlePasses_ |= FramePass::kLateUpdate;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("StartCoroutine: '{}' is inactive, so its routine cannot start",
                   gameObject_->path());
        return {};
    }
    return SceneContext::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    SceneContext::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    SceneContext::Current().routines().StopAll(this);
}

} // namespace pc
