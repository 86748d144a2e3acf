#pragma once

#include <cstdint>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Camera;

/// Paints where the first finger touches the screen: every frame while it is enabled on an
/// active object and a finger is down, a ray from the camera through the finger is cast against
/// the colliders of `layerMask`, and the DecalPainter on the same object stamps once at the hit.
class ScreenPainter final : public Component {
public:
    /// The camera the finger is seen through. Empty: Camera::main().
    Ref<Camera> camera;
    /// The layers of the colliders the ray can hit.
    uint32_t layerMask = LayerMask::kEverything;

protected:
    void OnEnable() override { reportedMissingPart_ = false; }
    void Update() override;

private:
    /// A missing camera or painter is logged once per enabling, not every frame.
    bool reportedMissingPart_ = false;
};

} // namespace pc
