/*
 * Turns a tap on a class tab into an event that carries the tab's `id`, and recolours the tab when
 * told to. A tap does not select the tab by itself: OnBtnClick announces it, and DressUpPanel,
 * which listens, calls BeSelected or DenySelected. Those two hand Paint the same pair of colours
 * in opposite roles.
 */
#include "game/exhibit/DressUpClassButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"

namespace pc {

void DressUpClassButton::Awake() {
    if (Button* button = btn_class.Get()) {
        button->onClick().AddListener([this] { OnBtnClick(); });
    }
}

void DressUpClassButton::OnDestroy() {
    if (Button* button = btn_class.Get()) {
        // The listener captures `this`, so it must not outlive the component; the call clears the
        // button's other click listeners too.
        button->onClick().RemoveAllListeners();
    }
}

void DressUpClassButton::OnBtnClick() {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
    EventCenter::Instance().Invoke(MyEventType::OnDressUpClassBtnClick, id);
}

void DressUpClassButton::BeSelected() {
    Paint(lightColor, darkColor);
}

void DressUpClassButton::DenySelected() {
    Paint(darkColor, lightColor);
}

void DressUpClassButton::Paint(const Color& background, const Color& ink) {
    if (UiImage* bg = img_bg.Get()) {
        bg->SetColor(background);
    }
    if (UiImage* icon = img_icon.Get()) {
        icon->SetColor(ink);
    }
    if (Text* name = txt_className.Get()) {
        name->SetColor(ink);
    }
}

} // namespace pc
