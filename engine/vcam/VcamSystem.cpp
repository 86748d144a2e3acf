#include "engine/vcam/VcamSystem.h"

#include <algorithm>

#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace pc {

void VcamSystem::AddCamera(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) {
        cameras_.push_back(camera);
    }
    MarkRecent(camera);
}

void VcamSystem::RemoveCamera(VirtualCamera* camera) {
    std::erase(cameras_, camera);
}

void VcamSystem::AddBrain(CameraBrain* brain) {
    if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) {
        brains_.push_back(brain);
    }
}

void VcamSystem::RemoveBrain(CameraBrain* brain) {
    std::erase(brains_, brain);
}

void VcamSystem::MarkRecent(VirtualCamera* camera) {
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
