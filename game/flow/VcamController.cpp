/*
 * Makes one camera of the rig live by priority: the others rest at 10 and the chosen one gets 11.
 * SwitchSceneCamera forwards to the instance registered in Awake.
 */
#include "game/flow/VcamController.h"

#include "engine/base/Log.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/VelmoTools.h"

namespace pc {

namespace {

constexpr int kIdlePriority = 10;
constexpr int kLivePriority = 11;

} // namespace

void VcamController::Awake() {
    instance_ = this;
}

void VcamController::OnDestroy() {
    // Only the registered instance clears the reference, so destroying an older one leaves its
    // successor in place.
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

void VcamController::SwitchSceneCamera(int index, BlendStyle style, float timer,
                                       std::function<void()> onDone) {
    if (VcamController* vcams = Instance()) {
        vcams->SwitchCamera(index, style, timer, std::move(onDone));
    } else {
        Log::Error("There is no VcamController; camera {} is not switched", index);
    }
}

void VcamController::SwitchCamera(int index, BlendStyle style, float timer,
                                  std::function<void()> onDone) {
    if (index < 0 || index >= static_cast<int>(allVcams.size()) || !allVcams[index]) {
        Log::Error("Vcam{} is null!!!", index);
        return;
    }
    if (CameraBrain* brain = vcamBrain.Get()) {
        // Set before the priorities change, so that the switch they cause uses this blend.
        brain->defaultBlend = {style, timer};
    } else {
        Log::Error("VcamController.SwitchCamera: vcamBrain is empty; the blend is not set");
    }
    for (const Ref<VirtualCamera>& vcam : allVcams) {
        if (VirtualCamera* camera = vcam.Get()) {
            camera->SetPriority(kIdlePriority);
        }
    }
    allVcams[index]->SetPriority(kLivePriority);
    // The wait runs on `timer` alone and doesn't watch the blend, so onDone is scheduled even when
    // the brain is empty.
    StartCoroutine(VelmoTools::DelayCourntine(timer, std::move(onDone)));
}

} // namespace pc
