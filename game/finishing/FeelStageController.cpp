/*
 * Runs the stroking of the finished rug. InitFeelCaseByExbihitIndex lays the rug on a display
 * object and sets the plane, and the CloseRewardPanel event lets Update read input. From there a
 * press starts the effects, each pressed frame goes through Stroke, and a release stops them.
 * isOnFeelStage gates the input, and isPressing marks a stroke that began off the UI.
 */
#include "game/finishing/FeelStageController.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"
#include "game/core/VelmoTools.h"
#include "game/flow/FeelStageCase.h"
#include "game/flow/VcamController.h"

namespace pc {

namespace {

void SetShown(const Ref<Transform>& target, bool shown) {
    if (Transform* object = target.Get()) {
        object->gameObject()->SetActive(shown);
    }
}

Transform* ItemOf(const Ref<FeelStageCase>& entry) {
    return entry ? entry->exhibitItem.Get() : nullptr;
}

} // namespace

void FeelStageController::Awake() {
    _instance = this;
    // Looked up once here, so Stroke keeps using the camera that was the main one at this moment.
    mainCamera_ = Camera::main();
}

void FeelStageController::OnDestroy() {
    // Clears the shared pointer only if it still names this controller, so a newer one that has
    // already registered stays reachable.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

void FeelStageController::Start() {
    timer = 0;
    if (ParticleSystem* vfx = vfx_emoji.Get()) {
        vfx->Stop();
    }
}

void FeelStageController::OnEnable() {
    EventCenter& events = EventCenter::Instance();
    events.AddListener<&FeelStageController::OnCloseRewardPanel>(MyEventType::CloseRewardPanel,
                                                                 this);
    events.AddListener<&FeelStageController::OnFeelStageEnd>(MyEventType::OnFeelStageEnd, this);
}

void FeelStageController::OnDisable() {
    EventCenter& events = EventCenter::Instance();
    events.RemoveListener<&FeelStageController::OnCloseRewardPanel>(MyEventType::CloseRewardPanel,
                                                                    this);
    events.RemoveListener<&FeelStageController::OnFeelStageEnd>(MyEventType::OnFeelStageEnd, this);
}

Camera* FeelStageController::mainCamera() const {
    return mainCamera_.Get();
}

void FeelStageController::OnCloseRewardPanel() {
    isOnFeelStage = true;
}

void FeelStageController::OnFeelStageEnd() {
    isOnFeelStage = false;
    if (ParticleSystem* vfx = vfx_emoji.Get()) {
        vfx->Stop();
    }
}

void FeelStageController::Update() {
    if (!isOnFeelStage) {
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        // A press on the panel's button is not a stroke: it would end the stage with the
        // stroking loop still playing.
        if (!VelmoTools::IsPointerOverUi()) {
            Press();
        }
    } else if (Input::GetMouseButtonUp(0) && isPressing) {
        Release();
    }
    // Runs in the frame of the press too, so the effect point is placed under the finger as soon
    // as it is shown.
    if (isPressing) {
        Stroke();
    }
}

void FeelStageController::Press() {
    isPressing = true;
    SetShown(feelPEPoint, true);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayLoopSFX(sfx_feelIt);
    }
    if (ParticleSystem* vfx = vfx_emoji.Get()) {
        vfx->Play();
    }
}

void FeelStageController::Release() {
    isPressing = false;
    SetShown(feelPEPoint, false);
    if (ParticleSystem* vfx = vfx_emoji.Get()) {
        vfx->Stop();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopLoopSFX();
    }
    // The next stroke starts a full interval, so a series of quick taps brings no haptic tick.
    timer = 0;
}

void FeelStageController::Stroke() {
    if (timer < hapticInterval) {
        timer += Time::deltaTime();
    } else {
        timer = 0;
        HapticVibration::Instance().Haptic(HapticKind::LightImpact);
    }
    Camera* camera = mainCamera_.Get();
    Transform* point = feelPEPoint.Get();
    if (camera == nullptr || point == nullptr) {
        return;
    }
    Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    // When the ray misses the plane there is no distance, and the point stays where it last was.
    if (std::optional<float> distance = plane.Raycast(ray)) {
        point->SetPosition(ray.GetPoint(*distance));
    }
}

void FeelStageController::InitFeelCaseByExbihitIndex(int index, const Transform& offsetTrans) {
    SetShown(table, true);
    const int count = static_cast<int>(allFeelStageCases.size());
    // Starts at 1 to leave case 0's object alone. An index of 0 matches no k, so every other
    // object is hidden.
    for (int k = 1; k < count; ++k) {
        if (Transform* item = ItemOf(allFeelStageCases[k])) {
            item->gameObject()->SetActive(k == index);
        }
    }
    Transform* rug = exhibitPlane.Get();
    // An index at or past the count acts like 0: the rug keeps its parent and its place.
    if (index != 0 && index < count && rug != nullptr) {
        if (Transform* item = ItemOf(allFeelStageCases[index])) {
            rug->SetParent(item, true);
            // All three local values are overwritten after the parenting, so the rug's final
            // placement comes from offsetTrans alone.
            rug->SetLocalPosition(offsetTrans.localPosition());
            rug->SetLocalRotation(offsetTrans.localRotation());
            rug->SetLocalScale(offsetTrans.localScale());
        }
    }
    VcamController::SwitchSceneCamera(kFeelVcam, BlendStyle::Cut, 0.1f);
    if (rug != nullptr) {
        // Has to come after the rug is moved, since the plane is a snapshot of its position and up
        // axis and does not follow later moves.
        plane = Plane(-rug->up(), rug->position());
    }
}

} // namespace pc
