#pragma once

#include <cstdint>

#include "engine/render/Lens.h"
#include "engine/scene/Component.h"
#include "engine/vcam/CameraView.h"

namespace pc {

/// A view the camera brain can follow: its transform gives the position and rotation, `lens`
/// the optics. The brain follows the enabled virtual camera on an active object with the
/// highest priority; on equal priorities the one activated or raised last.
class VirtualCamera final : public Component {
public:
    Lens lens;

    int priority() const { return priority_; }
    /// Raising the priority also makes this camera the latest among equals.
    void SetPriority(int priority);

    CameraView view() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VcamSystem;

    int priority_ = 10;
    /// Larger for a more recent activation or raise; set by the VcamSystem.
    uint64_t recency_ = 0;
};

} // namespace pc
