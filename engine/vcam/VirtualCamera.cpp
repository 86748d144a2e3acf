#include "engine/vcam/VirtualCamera.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace pc {

void VirtualCamera::SetPriority(int priority) {
    bool raised = priority > priority_;
    priority_ = priority;
    if (raised) {
        Engine::Current().vcams().MarkRecent(this);
    }
}

CameraView VirtualCamera::view() const {
    return {transform()->position(), transform()->rotation(), lens};
}

void VirtualCamera::OnEnable() {
    Engine::Current().vcams().AddCamera(this);
}

void VirtualCamera::OnDisable() {
    Engine::Current().vcams().RemoveCamera(this);
}

} // namespace pc
