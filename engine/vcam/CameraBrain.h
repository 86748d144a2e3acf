#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/vcam/CameraBlend.h"
#include "engine/vcam/CameraView.h"

namespace pc {

class VirtualCamera;

/// Sits on a camera and moves it to the live virtual camera (the highest priority one) at the
/// frame's camera-brain step, after LateUpdate. When the live camera changes it blends from
/// the view shown at that moment (a blend in progress included) to the new camera's, by
/// `defaultBlend`; the first live camera is taken at once. It sets the object's transform and,
/// when the object has a Camera, its lens.
class CameraBrain final : public Component {
public:
    /// The blend of the next change of live camera; it is read when that change is seen, so
    /// set it just before raising a camera's priority.
    CameraBlend defaultBlend;

    bool isBlending() const { return blending_; }
    /// The virtual camera followed (the blend's target while blending); nullptr when none is
    /// live.
    VirtualCamera* activeVirtualCamera() const { return live_.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VcamSystem;

    /// One camera-brain step toward `live` (may be null) after `deltaTime` seconds.
    void Follow(VirtualCamera* live, float deltaTime);
    CameraView CurrentView() const;
    void Show(const CameraView& view);

    Ref<VirtualCamera> live_;
    bool hasFollowed_ = false;
    bool blending_ = false;
    CameraBlend blend_;
    CameraView blendFrom_;
    float blendElapsed_ = 0;
};

} // namespace pc
