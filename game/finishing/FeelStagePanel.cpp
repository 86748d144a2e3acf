/*
 * Handles the feel stage's overlay: the hint shows on each opening and hides at the next press,
 * and Next gives click feedback and raises OnFeelStageEnd. The panel does not close itself;
 * FeelStageDoor does that in answer to the event.
 */
#include "game/finishing/FeelStagePanel.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"

namespace pc {

void FeelStagePanel::Awake() {
    if (Button* button = btn_Next.Get()) {
        button->onClick().AddListener([this] { OnBtnNextClick(); });
    }
}

void FeelStagePanel::OnDestroy() {
    if (Button* button = btn_Next.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

void FeelStagePanel::OnBtnNextClick() {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
    EventCenter::Instance().Invoke(MyEventType::OnFeelStageEnd);
}

void FeelStagePanel::OnEnter() {
    UIBase::OnEnter();
    if (GameObject* tip = tipBase.Get()) {
        tip->SetActive(true);
    }
}

void FeelStagePanel::Update() {
    GameObject* tip = tipBase.Get();
    // A press anywhere counts, on Next as well, and the activeSelf test skips presses once the
    // hint is hidden.
    if (tip != nullptr && tip->activeSelf() && Input::GetMouseButtonDown(0)) {
        tip->SetActive(false);
    }
}

} // namespace pc
