/*
 * Turns a tap on a stencil button into a ChangeExhibitStencil event that carries the button's id.
 * An unlocked button raises the event at once, while a locked one raises it from the rewarded ad's
 * callback, after the unlock is recorded. Init comes first, because it binds the record, the icon
 * and the tap listener.
 */
#include "game/exhibit/ExhibitStencilBtn.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"
#include "game/flow/RewardItem.h"
#include "game/services/AdMediation.h"

namespace pc {

void ExhibitStencilBtn::Init(std::shared_ptr<RewardItem> item) {
    rewardItem = std::move(item);
    Refresh();
    if (UiImage* icon = img_item.Get(); icon != nullptr && rewardItem) {
        icon->SetSprite(rewardItem->itemIcon);
    }
    if (Button* button = btn.Get()) {
        button->onClick().AddListener([this] { OnTap(); });
    }
}

void ExhibitStencilBtn::OnDestroy() {
    if (Button* button = btn.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

void ExhibitStencilBtn::Refresh() {
    // An id above 0 with no record counts as locked, so the id has to be in place before Init
    // calls this.
    isUnlock = id <= 0 || (rewardItem && rewardItem->isUnlock());
    if (GameObject* badge = videoImage.Get()) {
        badge->SetActive(!isUnlock);
    }
}

void ExhibitStencilBtn::SetFrameColor(const Color& color) {
    if (UiImage* frame = img_frame.Get()) {
        frame->SetColor(color);
    }
}

void ExhibitStencilBtn::OnTap() {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
    if (isUnlock) {
        EventCenter::Instance().Invoke(MyEventType::ChangeExhibitStencil, id);
        return;
    }
    // The button may be gone when the ad ends, so the callback holds a Ref and checks it instead
    // of using this.
    AdMediation::AD()->ShowRewardedAd(kUnlockPlacement, [self = Ref<ExhibitStencilBtn>(this)] {
        if (ExhibitStencilBtn* button = self.Get()) {
            button->Unlocked();
        }
    });
}

void ExhibitStencilBtn::Unlocked() {
    isUnlock = true;
    if (rewardItem) {
        rewardItem->Unlock();
    }
    if (GameObject* badge = videoImage.Get()) {
        badge->SetActive(false);
    }
    EventCenter::Instance().Invoke(MyEventType::ChangeExhibitStencil, id);
}

} // namespace pc
