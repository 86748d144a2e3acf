/*
 * Offers its transform and lens as a view and enters the VcamSystem's choice of live camera while
 * enabled.
 */
#include "engine/vcam/VirtualCamera.h"

#include "engine/base/CurrentInstance.h"
#include "engine/scene/Transform.h"
#include "engine/vcam/VcamSystem.h"

namespace pc {

void VirtualCamera::SetPriority(int priority) {
    // Compared before the old value is overwritten; an equal or lower priority leaves the camera's
    // recency as it was.
    bool raised = priority > priority_;
    priority_ = priority;
    if (raised) {
        CurrentInstance<VcamSystem>::Get().MarkRecent(this);
    }
}

CameraView VirtualCamera::view() const {
    return {transform()->position(), transform()->rotation(), lens};
}

void VirtualCamera::OnEnable() {
    CurrentInstance<VcamSystem>::Get().AddCamera(this);
}

void VirtualCamera::OnDisable() {
    CurrentInstance<VcamSystem>::Get().RemoveCamera(this);
}

} // namespace pc
