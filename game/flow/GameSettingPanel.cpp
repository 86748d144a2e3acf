/*
 * Wires the settings button to the settings pop-up for the panel's lifetime and replays the
 * button's slide-in on each opening.
 */
#include "game/flow/GameSettingPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/UIManager.h"

namespace pc {

void GameSettingPanel::Awake() {
    if (Button* button = btn_setting.Get()) {
        button->onClick().AddListener([this] { OnBtnSettingClick(); });
    }
}

void GameSettingPanel::OnDestroy() {
    if (Button* button = btn_setting.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

void GameSettingPanel::OnEnter() {
    UIBase::OnEnter();
    Button* button = btn_setting.Get();
    RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // The jump back to the hidden position comes first, so every opening slides the full 220
    // units, from -200 to 20, in half a second.
    rect->SetAnchoredX(kHiddenX);
    TweenAnchoredX(rect, kShownX, kSlideSeconds).SetEase(Ease::Linear);
}

void GameSettingPanel::OnBtnSettingClick() {
    UIManager::Instance().OpenUI(PanelName::SettingSystemPanel);
}

} // namespace pc
