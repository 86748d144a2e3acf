#pragma once

#include <array>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/UIBase.h"

namespace pc {

class Button;
class Sprite;
class Transform;
class UiImage;

/// The settings pop-up: the sound and haptics switches, close, and back to the gallery, which
/// abandons the level. The switches are stored inverted: "VolumnOn" / "HapticOn" hold 1 while
/// the sound / haptics are off.
class SettingSystemPanel : public UIBase {
public:
    Ref<Button> btn_Volumn;
    /// The sound switch's picture: 0 on, 1 off.
    std::array<std::shared_ptr<Sprite>, 2> volumnSprites;
    Ref<Button> btn_haptic;
    /// The haptics switch's picture: 0 on, 1 off.
    std::array<std::shared_ptr<Sprite>, 2> hapticSprites;
    Ref<Button> btn_BackGallery;
    Ref<Button> btn_close;
    /// The pop-up's body, scaled in and out.
    Ref<Transform> panelBase;
    /// The dimmer behind the body.
    Ref<UiImage> img_raycastBlock;
    bool volumnOn = true;
    bool musicOn = true;
    bool hapticOn = true;

    static constexpr const char* kVolumnKey = "VolumnOn";
    static constexpr const char* kMusicKey = "MusicOn";
    static constexpr const char* kHapticKey = "HapticOn";
    static constexpr float kDimAlpha = 0.3f;
    static constexpr float kDimSeconds = 0.3f;
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kGrowSeconds = 0.3f;

    void OnEnter() override;
    void OnExit() override;
    void OnBtnVolumnClick();
    void OnBtnHapicClick();
    void OnBtnMusicClick();
    void OnBtnBackGalleryClick();
    void OnBtnCloseClick();
    /// The dimmer clear, the body at scale 0.
    void ResetSettingSystemPanel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Feedback();
    void ShowSwitches();
    void KillTweens();

    Tween dim_;
    Tween scale_;
};

} // namespace pc
