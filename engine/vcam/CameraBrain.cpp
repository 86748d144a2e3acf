/*
 * Moves the brain's own object to the live virtual camera's view, either directly or through a
 * timed blend. While enabled it is registered with the VcamSystem, which calls Follow with the
 * camera it chose. A change of camera starts a blend, and later calls with the same camera advance
 * it.
 */
#include "engine/vcam/CameraBrain.h"

#include "engine/base/CurrentInstance.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/vcam/VcamSystem.h"
#include "engine/vcam/VirtualCamera.h"

namespace pc {

namespace {

// Frame deltas summed in floats fall a hair short of round figures.
constexpr float kTimeEpsilon = 1e-5f;

} // namespace

void CameraBrain::OnEnable() {
    CurrentInstance<VcamSystem>::Get().AddBrain(this);
}

void CameraBrain::OnDisable() {
    CurrentInstance<VcamSystem>::Get().RemoveBrain(this);
}

void CameraBrain::Follow(VirtualCamera* live, float deltaTime) {
    if (live != live_.Get()) {
        live_ = live;
        // The object stays where it is, and the next live camera blends from there because
        // hasFollowed_ remains set.
        if (live == nullptr) {
            blending_ = false;
            return;
        }
        if (hasFollowed_) {
            // A copy, so changing defaultBlend later leaves a running blend alone.
            blend_ = defaultBlend;
            // Must be read before Show below overwrites the transform and lens.
            blendFrom_ = CurrentView();
            blendElapsed_ = 0;
            // A cut already weighs 1 at time 0, so it shows the target in this same step.
            blending_ = blend_.Weight(0) < 1;
        }
        hasFollowed_ = true;
    } else if (live == nullptr) {
        return;
    } else if (blending_) {
        blendElapsed_ += deltaTime;
        blending_ = blendElapsed_ < blend_.duration - kTimeEpsilon;
    }
    CameraView target = live->view();
    Show(blending_ ? CameraView::Lerp(blendFrom_, target, blend_.Weight(blendElapsed_)) : target);
}

CameraView CameraBrain::CurrentView() const {
    const Camera* camera = GetComponent<Camera>();
    return {transform()->position(), transform()->rotation(), camera ? camera->lens : Lens{}};
}

void CameraBrain::Show(const CameraView& view) {
    transform()->SetPositionAndRotation(view.position, view.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->lens = view.lens;
    }
}

} // namespace pc
