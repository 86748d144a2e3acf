/*
 * Fills one grid cell from a reward and announces taps on it. RefreshItem sets the item, picture,
 * name and lock together, and OnBtnClick later goes by the `isUnlock` copied there. The event
 * carries the cell itself, from which DressUpPanel reads `dressUpItem` and `itemID`.
 */
#include "game/exhibit/DressUpItemButton.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"
#include "game/flow/DressUpItem.h"

namespace pc {
namespace {

void Show(const Ref<UiImage>& image, bool shown) {
    if (UiImage* target = image.Get()) {
        target->gameObject()->SetActive(shown);
    }
}

} // namespace

void DressUpItemButton::Awake() {
    if (Button* button = btn_item.Get()) {
        button->onClick().AddListener([this] { OnBtnClick(); });
    }
}

void DressUpItemButton::OnDestroy() {
    if (Button* button = btn_item.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

void DressUpItemButton::RefreshItem(const std::shared_ptr<RewardItem>& item) {
    // The cast gives null for a null item as well as for another kind of reward, so both end in
    // the log below.
    auto dressUp = std::dynamic_pointer_cast<DressUpItem>(item);
    if (!dressUp || dressUp->itemType != RewardItemType::DressUpItem) {
        Log::Error(kNotDressUpLog);
        return;
    }
    dressUpItem = std::move(dressUp);
    if (UiImage* icon = img_itemIcon.Get()) {
        icon->SetSprite(dressUpItem->itemIcon);
    }
    if (Text* name = txt_itemName.Get()) {
        name->SetText(dressUpItem->itemName);
    }
    // Copied, not looked up at each tap: a change of ownership shows here after the next
    // RefreshItem.
    isUnlock = dressUpItem->isUnlock();
    Show(img_lock, !isUnlock);
}

void DressUpItemButton::BeSelected() {
    Show(img_frame_green, true);
}

void DressUpItemButton::DenySelected() {
    Show(img_frame_green, false);
}

void DressUpItemButton::OnBtnClick() {
    HapticVibration::Instance().Haptic(HapticKind::MediumImpact);
    // The haptic has already played, so a locked cell still answers the finger, without sound or
    // event.
    if (!isUnlock) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
    EventCenter::Instance().Invoke(MyEventType::OnDressUpItemBtnClick, this);
}

} // namespace pc
