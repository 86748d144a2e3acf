/*
 * Runs the settings pop-up from opening to closing. OnEnter reads the stored switches, applies
 * them to the pictures, the haptics and the audio, then fades in the dimmer and grows the body.
 * OnExit plays this backwards and deactivates the object at the end. The sound and haptics
 * handlers keep three things in step: the preference, the member and the running system.
 */
#include "game/flow/SettingSystemPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "game/core/AudioManager.h"
#include "game/core/HapticVibration.h"
#include "game/core/SceneLevelManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"

namespace pc {

namespace {

void Bind(const Ref<Button>& ref, std::function<void()> handler) {
    if (Button* button = ref.Get()) {
        button->onClick().AddListener(std::move(handler));
    }
}

void ShowSwitch(const Ref<Button>& ref, const std::array<std::shared_ptr<Sprite>, 2>& sprites,
                bool on) {
    UiImage* image = ref ? ref->GetComponent<UiImage>() : nullptr;
    if (image != nullptr) {
        image->SetSprite(sprites[on ? 0 : 1]);
    }
}

void ApplySound(bool on) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetSFXAudio(on);
    }
}

} // namespace

void SettingSystemPanel::Awake() {
    Bind(btn_Volumn, [this] { OnBtnVolumnClick(); });
    Bind(btn_haptic, [this] { OnBtnHapicClick(); });
    Bind(btn_close, [this] { OnBtnCloseClick(); });
    Bind(btn_BackGallery, [this] { OnBtnBackGalleryClick(); });
}

// The listeners capture `this`, so they are taken off the buttons before the panel goes away.
void SettingSystemPanel::OnDestroy() {
    KillTweens();
    for (const Ref<Button>& ref : {btn_Volumn, btn_haptic, btn_close, btn_BackGallery}) {
        if (Button* button = ref.Get()) {
            button->onClick().RemoveAllListeners();
        }
    }
}

void SettingSystemPanel::KillTweens() {
    dim_.Kill();
    scale_.Kill();
}

void SettingSystemPanel::OnEnter() {
    // A closing fade still running would go on to deactivate the panel that is being reopened.
    KillTweens();
    UIBase::OnEnter();
    // A missing key reads as 0, so a switch that was never touched counts as on.
    volumnOn = PlayerPrefs::GetInt(kVolumnKey, 0) == 0;
    musicOn = PlayerPrefs::GetInt(kMusicKey, 0) == 0;
    hapticOn = PlayerPrefs::GetInt(kHapticKey, 0) == 0;
    ShowSwitches();
    HapticVibration::Instance().SetGlobalHaptic(hapticOn);
    ApplySound(volumnOn);
    // Must come before the tweens below, which start from the clear dimmer and the zero scale.
    ResetSettingSystemPanel();
    if (UiImage* dimmer = img_raycastBlock.Get()) {
        dim_ = TweenColor(dimmer, Color(0, 0, 0, kDimAlpha), kDimSeconds);
    }
    // The body pops back in from the scale 0 it was reset to.
    if (Transform* body = panelBase.Get()) {
        scale_ = TweenScale(body, 1.0f, kGrowSeconds).SetEase(Ease::OutBack);
    }
}

void SettingSystemPanel::ShowSwitches() {
    ShowSwitch(btn_Volumn, volumnSprites, volumnOn);
    ShowSwitch(btn_haptic, hapticSprites, hapticOn);
}

void SettingSystemPanel::ResetSettingSystemPanel() {
    if (UiImage* dimmer = img_raycastBlock.Get()) {
        dimmer->SetColor(Color(0, 0, 0, 0));
    }
    if (Transform* body = panelBase.Get()) {
        body->SetLocalScale(glm::vec3(0));
    }
}

void SettingSystemPanel::Feedback() {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
}

void SettingSystemPanel::OnBtnVolumnClick() {
    Feedback();
    // Written before the flip because the old value is the inverse of the new one: switching off
    // from on stores 1, which OnEnter reads back as off.
    PlayerPrefs::SetInt(kVolumnKey, volumnOn ? 1 : 0);
    volumnOn = !volumnOn;
    ShowSwitch(btn_Volumn, volumnSprites, volumnOn);
    ApplySound(volumnOn);
}

void SettingSystemPanel::OnBtnHapicClick() {
    Feedback();
    PlayerPrefs::SetInt(kHapticKey, hapticOn ? 1 : 0);
    // Feedback has already run under the old setting, so switching haptics off still asks for a
    // last tap.
    hapticOn = !hapticOn;
    ShowSwitch(btn_haptic, hapticSprites, hapticOn);
    HapticVibration::Instance().SetGlobalHaptic(hapticOn);
}

void SettingSystemPanel::OnBtnMusicClick() {
    Feedback();
}

void SettingSystemPanel::OnBtnCloseClick() {
    Feedback();
    PlayerPrefs::Save();
    UIManager::Instance().ClosePopUI();
}

void SettingSystemPanel::OnBtnBackGalleryClick() {
    Feedback();
    SceneSwitchInfo& switchInfo = SceneSwitchInfo::Instance();
    // Filled in before Loading, so that the values are in place when the scene starts.
    switchInfo.openDressUp = false;
    switchInfo.nextLevelCaseID = 0;
    UIManager::Instance().ClosePopUI();
    SceneLevelManager::Loading("GameScene");
}

void SettingSystemPanel::OnExit() {
    // Clicks are refused from the first moment of closing, so no button can fire while the body
    // shrinks.
    canvasGroup()->SetBlocksRaycasts(false);
    KillTweens();
    if (Transform* body = panelBase.Get()) {
        scale_ = TweenScale(body, 0.0f, kShrinkSeconds).SetEase(Ease::InCubic);
    }
    // The fade may outlive the object, so the callback holds a Ref and tests it rather than
    // capturing `this`.
    Ref<GameObject> self(gameObject());
    auto deactivate = [self] {
        if (GameObject* object = self.Get()) {
            object->SetActive(false);
        }
    };
    if (UiImage* dimmer = img_raycastBlock.Get()) {
        // The fade lasts 0.3 s and the shrink 0.2 s, so the body has vanished before the object is
        // deactivated.
        dim_ = TweenColor(dimmer, Color(0, 0, 0, 0), kDimSeconds).OnComplete(deactivate);
    } else {
        // Without a dimmer there is no fade to wait for.
        deactivate();
    }
}

} // namespace pc
