#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class CameraBrain;
class VirtualCamera;

/// The virtual cameras and camera brains of one run: those enabled on active objects.
class VcamSystem {
public:
    void AddCamera(VirtualCamera* camera);
    void RemoveCamera(VirtualCamera* camera);
    void AddBrain(CameraBrain* brain);
    void RemoveBrain(CameraBrain* brain);
    /// Makes the camera the latest among those of equal priority.
    void MarkRecent(VirtualCamera* camera);

    /// The highest-priority camera, the latest activated or raised among equals; nullptr when
    /// there is none.
    VirtualCamera* LiveCamera() const;
    /// The frame's camera-brain step: every brain follows the live camera.
    void Update(float deltaTime);

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    uint64_t nextRecency_ = 1;
};

} // namespace pc
