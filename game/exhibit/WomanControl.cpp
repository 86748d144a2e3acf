/*
 * Sets the model's pose on her animator, passes it on to her copy in the photograph, and renders
 * her portrait on request.
 */
#include "game/exhibit/WomanControl.h"

#include "engine/anim/Animator.h"
#include "engine/platform/CameraCapture.h"
#include "engine/render/Camera.h"

namespace pc {

void WomanControl::ChangeWomanPose(int id) {
    if (Animator* anim = _anim.Get()) {
        anim->SetInteger(kPoseParameter, id);
    }
    // The copy gets the pose even when this animator is missing; the self check stops endless
    // recursion if photoCopy points back here.
    if (WomanControl* copy = photoCopy.Get(); copy != nullptr && copy != this) {
        copy->ChangeWomanPose(id);
    }
}

void WomanControl::CharacterCameraRender() {
    Camera* camera = characterCamera.Get();
    if (camera != nullptr && characterTexture) {
        CameraCapture::RenderToTexture(*camera, *characterTexture);
    }
}

} // namespace pc
