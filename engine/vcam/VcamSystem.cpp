/*
 * Keeps the registered cameras and brains, picks one live camera per update and hands it to every
 * brain. Cameras and brains add and remove themselves as they are enabled and disabled, so the
 * lists hold plain pointers.
 */
#include "engine/vcam/VcamSystem.h"

#include <vector>

#include "engine/base/PushBackOnce.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace pc {

void VcamSystem::AddCamera(VirtualCamera* camera) {
    PushBackOnce(cameras_, camera);
    MarkRecent(camera);
}

void VcamSystem::RemoveCamera(VirtualCamera* camera) {
    std::erase(cameras_, camera);
}

void VcamSystem::AddBrain(CameraBrain* brain) {
    PushBackOnce(brains_, brain);
}

void VcamSystem::RemoveBrain(CameraBrain* brain) {
    std::erase(brains_, brain);
}

void VcamSystem::MarkRecent(VirtualCamera* camera) {
    // Each mark takes a new, larger number, so two marked cameras never tie and list order doesn't
    // matter: at equal priority, recency 5 beats 3.
    camera->recency_ = nextRecency_++;
}

VirtualCamera* VcamSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras_) {
        if (best == nullptr || camera->priority_ > best->priority_ ||
            (camera->priority_ == best->priority_ && camera->recency_ > best->recency_)) {
            best = camera;
        }
    }
    return best;
}

void VcamSystem::Update(float deltaTime) {
    VirtualCamera* live = LiveCamera();
    for (CameraBrain* brain : brains_) {
        brain->Follow(live, deltaTime);
    }
}

} // namespace pc
