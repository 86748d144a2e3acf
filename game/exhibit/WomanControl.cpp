#include "game/exhibit/WomanControl.h"

#include <charconv>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/platform/CameraCapture.h"
#include "engine/render/Camera.h"
#include "game/exhibit/DressupWomanControl.h"

namespace pc {

void WomanControl::Awake() {
    Animator* anim = _anim.Get();
    if (anim == nullptr) {
        return;
    }
    Ref<DressupWomanControl> target = layers;
    anim->onStateEntered = [target](const std::string& state) {
        std::string_view name(state);
        std::string_view prefix(kPoseStatePrefix);
        int pose = 0;
        if (!name.starts_with(prefix) ||
            std::from_chars(name.data() + prefix.size(), name.data() + name.size(), pose).ec !=
                std::errc{}) {
            return;
        }
        if (DressupWomanControl* model = target.Get()) {
            model->ShowPose(pose);
        }
    };
}

void WomanControl::ChangeWomanPose(int id) {
    if (Animator* anim = _anim.Get()) {
        anim->SetInteger(kPoseParameter, id);
    }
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
