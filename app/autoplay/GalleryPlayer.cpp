#include "app/autoplay/GalleryPlayer.h"

#include <algorithm>
#include <fmt/format.h>

#include "app/autoplay/AutoplayHand.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/exhibit/DressUpItemButton.h"
#include "game/exhibit/DressUpPanel.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/GalleryLevelGroup.h"
#include "game/flow/GalleryPanel.h"
#include "game/flow/LevelCase.h"

namespace pc {

namespace {

constexpr glm::vec2 kScreenCentre{540, 960};
/// Seconds after which the gallery waits for the player: a level due starts before.
constexpr double kLevelStartsBy = 2;
/// The farthest one drag scrolls the list.
constexpr float kLongestDrag = 500;

bool PanelOpen(const char* name) {
    std::vector<std::string> open = UIManager::Instance().OpenPanelNames();
    return std::ranges::find(open, name) != open.end();
}

bool GalleryShown() {
    GalleryPanel* gallery = GalleryPanel::Instance();
    return gallery != nullptr && gallery->gameObject()->activeInHierarchy() &&
           !PanelOpen("DressUpPanel");
}

/// The id of the level to enter: the first the player can enter as it is (not locked, finished
/// or for sale), else the first for sale that the coins buy, else the first an advert opens,
/// else the first finished one, to play again. Levels skipped for sale (a run stopped before it
/// bought one, say) may be all that is left, and after the last level only finished ones are.
int LevelToEnter() {
    const GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    const int coins = data != nullptr ? data->CoinCount : 0;
    int affordable = 0;
    int byAdvert = 0;
    int finished = 0;
    for (const Ref<GalleryLevelGroup>& group : GalleryPanel::Instance()->groups) {
        if (group.Get() == nullptr) {
            continue;
        }
        for (const Ref<GalleryLevel>& ref : group->GalleryLevels()) {
            GalleryLevel* entry = ref.Get();
            if (entry == nullptr || !entry->unlock) {
                continue;
            }
            if (entry->compelete) {
                finished = finished != 0 ? finished : entry->ID;
                continue;
            }
            const LevelCase* record = entry->GetLevelCase().get();
            const UnlockCondition price =
                record != nullptr ? record->unlockCondition : UnlockCondition::None;
            if (price == UnlockCondition::None || entry->conditionUnlock) {
                return entry->ID;
            }
            if (affordable == 0 && price == UnlockCondition::Coin && coins >= record->coinCount) {
                affordable = entry->ID;
            }
            if (byAdvert == 0 && price == UnlockCondition::Ad) {
                byAdvert = entry->ID;
            }
        }
    }
    if (affordable != 0) {
        return affordable;
    }
    return byAdvert != 0 ? byAdvert : finished;
}

/// The button of the first unlocked item on the wardrobe's sheet that can be pressed.
GameObject* WearableItem() {
    GameObject* object = FindOneAlongPath("DressUpPanel");
    const DressUpPanel* panel = object ? object->GetComponent<DressUpPanel>() : nullptr;
    if (panel == nullptr) {
        return nullptr;
    }
    for (const Ref<DressUpItemButton>& ref : panel->dressUpItemButtons) {
        const DressUpItemButton* item = ref.Get();
        if (item != nullptr && item->isUnlock && item->btn_item &&
            PressPoint(*item->btn_item->gameObject())) {
            return item->btn_item->gameObject();
        }
    }
    return nullptr;
}

AutoplayHand::Target At(glm::vec2 point) {
    return [point]() -> std::optional<glm::vec2> { return point; };
}

} // namespace

void GalleryPlayer::Act(AutoplayHand& hand) {
    if (!settled_) {
        // A level that is due starts by itself from the gallery; the player waits to see.
        settled_ = true;
        hand.Wait(kLevelStartsBy);
        return;
    }
    if (PanelOpen("DressUpPanel")) {
        WearAnItem(hand);
        return;
    }
    if (entered_ || !GalleryShown()) {
        hand.Wait(0.2);
        return;
    }
    if (!triedDressUp_) {
        triedDressUp_ = true;
        hand.Press("btn_oepnDressUp");
        hand.WaitUntil([] { return PanelOpen("DressUpPanel"); });
        // The wardrobe slides in before its items take touches.
        hand.Wait(0.8);
        return;
    }
    int id = LevelToEnter();
    std::string path = fmt::format("GalleryLevel{}/img_card", id);
    GameObject* card = id > 0 ? FindOneAlongPath(path) : nullptr;
    if (card == nullptr) {
        hand.Wait(0.2);
        return;
    }
    if (PressPoint(*card)) {
        entered_ = true;
        hand.Press(path);
        return;
    }
    // Out of view: drag the list so the card comes toward the middle of the screen.
    auto* rect = card->GetComponent<RectTransform>();
    float offset = rect ? kScreenCentre.y - rect->screenRect().center().y : kLongestDrag;
    offset = std::clamp(offset, -kLongestDrag, kLongestDrag);
    hand.Down(At(kScreenCentre));
    hand.Move(At(kScreenCentre + glm::vec2(0, offset)), 0.4);
    hand.Up();
    hand.Wait(0.8);
}

void GalleryPlayer::WearAnItem(AutoplayHand& hand) {
    if (!wore_) {
        wore_ = true;
        if (GameObject* item = WearableItem()) {
            Ref<GameObject> chosen(item);
            hand.PressObject([chosen] { return chosen.Get(); });
            hand.Wait(0.5);
            return;
        }
    }
    hand.Press("DressUpPanel/btn_back");
    hand.WaitUntil([] { return !PanelOpen("DressUpPanel"); });
    hand.Wait(0.5);
}

} // namespace pc
