#include "app/autoplay/GalleryPlayer.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "app/autoplay/AutoplayHand.h"
#include "engine/assets/ResourceStore.h"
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
#include "game/flow/LevelCard.h"

namespace pc {

namespace {

constexpr glm::vec2 kScreenCentre{540, 960};
/// Seconds after which the gallery waits for the player: a level due starts before.
constexpr double kLevelStartsBy = 2;
/// The farthest one drag scrolls the list.
constexpr float kLongestDrag = 500;

bool DressUpOpen() {
    return UIManager::Instance().IsPanelOpen(PanelName::DressUpPanel);
}

bool GalleryShown() {
    GalleryPanel* gallery = GalleryPanel::Instance();
    return gallery != nullptr && gallery->gameObject()->activeInHierarchy() && !DressUpOpen();
}

/// The level's price, read from its record on first asking; null when it has no record.
const LevelPrice* PriceOf(int id, LevelPrices& prices) {
    if (auto known = prices.find(id); known != prices.end()) {
        return &known->second;
    }
    // Straight from the content, and only the card's part of the record: the game's cache
    // would keep what the bot read.
    std::shared_ptr<LevelCard> card = Resources::Load<LevelCard>(LevelCase::PathOf(id));
    if (!card) {
        return nullptr;
    }
    return &prices.emplace(id, LevelPrice{card->unlockCondition, card->coinCount}).first->second;
}

/// The level to enter: the first the player can enter as it is (not locked, finished or for
/// sale); else the first unfinished one it can pay for, with its coins or a video; else, every
/// unlocked level finished, the first finished one after `lastPlayed`, round to the first.
int LevelToEnter(int lastPlayed, LevelPrices& prices) {
    const GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    int coins = data != nullptr ? data->CoinCount : 0;
    int payable = 0;
    std::vector<int> finished;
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
                finished.push_back(entry->ID);
                continue;
            }
            const LevelPrice* price = PriceOf(entry->ID, prices);
            if (price == nullptr) {
                continue;
            }
            if (price->condition == UnlockCondition::None || entry->conditionUnlock) {
                return entry->ID;
            }
            bool canPay = price->condition == UnlockCondition::Ad || coins >= price->coins;
            if (payable == 0 && canPay) {
                payable = entry->ID;
            }
        }
    }
    if (payable != 0 || finished.empty()) {
        return payable;
    }
    std::ranges::sort(finished);
    auto after = std::ranges::upper_bound(finished, lastPlayed);
    return after != finished.end() ? *after : finished.front();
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
    if (DressUpOpen()) {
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
        hand.WaitUntil([] { return DressUpOpen(); });
        // The wardrobe slides in before its items take touches.
        hand.Wait(0.8);
        return;
    }
    int id = LevelToEnter(lastPlayed_, prices_);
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
    hand.WaitUntil([] { return !DressUpOpen(); });
    hand.Wait(0.5);
}

} // namespace pc
