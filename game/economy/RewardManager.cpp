#include "game/economy/RewardManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/DressUpItem.h"
#include "game/flow/RewardCase.h"
#include "game/flow/RewardItem.h"

namespace pc {

RewardManager::RewardManager() {
    auto catalogue = ResourcesManager::Load<RewardCase>(ResourcesType::RewardCase, "RewardCase");
    if (!catalogue) {
        Log::Error("The reward catalogue RewardCase/RewardCase is missing: no rewards this run");
        return;
    }
    catalogue->LoadFromData();
    allRewardItems_ = catalogue->exhibitItemList;
    allRewardItems_.insert(allRewardItems_.end(), catalogue->dressUpItems.begin(),
                           catalogue->dressUpItems.end());
    LoadMissQueue();
}

std::shared_ptr<RewardItem> RewardManager::FindItem(std::string_view name) const {
    auto found = std::ranges::find_if(allRewardItems_,
                                      [&](const auto& item) { return item->itemName == name; });
    return found == allRewardItems_.end() ? nullptr : *found;
}

void RewardManager::LoadMissQueue() {
    std::string stored = PlayerPrefs::GetString(kMissQueueKey);
    if (stored.empty()) {
        return;
    }
    bool dropped = false;
    std::string_view rest = stored;
    while (!rest.empty()) {
        const size_t bar = std::min(rest.find('|'), rest.size());
        const std::string_view name = rest.substr(0, bar);
        rest.remove_prefix(std::min(bar + 1, rest.size()));
        if (auto item = FindItem(name)) {
            lockedRewardItem_miss_.push_back(std::move(item));
        } else {
            Log::Warning(kDroppedMissLog, name);
            dropped = true;
        }
    }
    if (dropped) {
        SaveMissQueue();
    }
}

void RewardManager::SaveMissQueue() const {
    std::string names;
    for (const auto& item : lockedRewardItem_miss_) {
        names += names.empty() ? "" : "|";
        names += item->itemName;
    }
    PlayerPrefs::SetString(kMissQueueKey, std::move(names));
}

std::shared_ptr<RewardItem> RewardManager::GetRewardItem(std::string_view name) const {
    auto found = FindItem(name);
    if (!found) {
        Log::Error(kNoSuchItemLog, name);
    }
    return found;
}

std::vector<std::shared_ptr<DressUpItem>>
RewardManager::ItemsOfClass(DressUpItemClass dressUpClass) const {
    std::vector<std::shared_ptr<DressUpItem>> items;
    for (const auto& item : allRewardItems_) {
        if (item->itemType != RewardItemType::DressUpItem) {
            continue;
        }
        auto dressUp = std::dynamic_pointer_cast<DressUpItem>(item);
        if (dressUp && dressUp->dressUpItemClass == dressUpClass) {
            items.push_back(std::move(dressUp));
        }
    }
    return items;
}

std::vector<std::shared_ptr<DressUpItem>> RewardManager::GetAllHairItems() const {
    return ItemsOfClass(DressUpItemClass::Hair);
}

std::vector<std::shared_ptr<DressUpItem>> RewardManager::GetAllSkinItems() const {
    return ItemsOfClass(DressUpItemClass::Skin);
}

std::vector<std::shared_ptr<DressUpItem>> RewardManager::GetAllBtmItems() const {
    return ItemsOfClass(DressUpItemClass::Btm);
}

std::vector<std::shared_ptr<DressUpItem>> RewardManager::GetAllTopItems() const {
    return ItemsOfClass(DressUpItemClass::Top);
}

std::vector<std::shared_ptr<RewardItem>> RewardManager::GetAllExhibitItems() const {
    std::vector<std::shared_ptr<RewardItem>> items;
    std::ranges::copy_if(allRewardItems_, std::back_inserter(items), [](const auto& item) {
        return item->itemType == RewardItemType::ExhibitStencil;
    });
    return items;
}

RewardManager::RewardStack RewardManager::GetConditionsMeetRewardItem(int levelCount) {
    size_t queuedBefore = lockedRewardItem_miss_.size();
    bool taken = false;
    std::vector<std::shared_ptr<RewardItem>> due;
    for (const auto& item : allRewardItems_) {
        if (item->isUnlock()) {
            continue;
        }
        if (item->condition_levelCount == levelCount) {
            due.push_back(item);
        } else if (item->condition_levelCount < levelCount &&
                   std::ranges::find(lockedRewardItem_miss_, item) ==
                       lockedRewardItem_miss_.end()) {
            lockedRewardItem_miss_.push_back(item);
        }
    }
    if (due.empty() && !lockedRewardItem_miss_.empty()) {
        due.push_back(lockedRewardItem_miss_.front());
        lockedRewardItem_miss_.pop_front();
        taken = true;
    }
    if (taken || lockedRewardItem_miss_.size() != queuedBefore) {
        SaveMissQueue();
    }
    // The first of the content order ends on top.
    RewardStack offered;
    for (auto item = due.rbegin(); item != due.rend(); ++item) {
        offered.push(*item);
    }
    return offered;
}

void RewardManager::MissRewardEnqueue(std::shared_ptr<RewardItem> missReward) {
    // A null item would come back later as an offer of nothing.
    if (!missReward) {
        Log::Error(kNullMissLog);
        return;
    }
    lockedRewardItem_miss_.push_back(std::move(missReward));
    SaveMissQueue();
}

} // namespace pc
