#pragma once

#include <deque>
#include <memory>
#include <stack>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/flow/DressUpItemClass.h"

namespace pc {

class DressUpItem;
class RewardItem;

/// Every reward of the game (the "RewardCase" catalogue, stencils first) and the choice of what
/// the end of a level offers. The items are the catalogue's own shared objects, so an Unlock seen
/// through one list is seen through all.
///
/// The queue of missed rewards is kept in the preferences under kMissQueueKey (item names joined
/// by "|", front first), written whenever it changes and read back at construction, so a reward
/// declined before a restart keeps its place after it.
class RewardManager : public Singleton<RewardManager> {
public:
    using RewardStack = std::stack<std::shared_ptr<RewardItem>>;

    /// Logged with the name asked for when no item bears it.
    static constexpr const char* kNoSuchItemLog = "不存在{}的物品";
    /// The preference that holds the missed queue.
    static constexpr const char* kMissQueueKey = "RewardMissQueue";
    /// Logged with the name when the stored queue names an item the catalogue no longer has.
    static constexpr const char* kDroppedMissLog =
        "RewardManager: the missed reward '{}' is no longer in the catalogue; dropped";

    /// The first item named `name`, or null (logged).
    std::shared_ptr<RewardItem> GetRewardItem(std::string_view name) const;
    std::vector<std::shared_ptr<DressUpItem>> GetAllHairItems() const;
    std::vector<std::shared_ptr<DressUpItem>> GetAllSkinItems() const;
    std::vector<std::shared_ptr<DressUpItem>> GetAllBtmItems() const;
    std::vector<std::shared_ptr<DressUpItem>> GetAllTopItems() const;
    std::vector<std::shared_ptr<RewardItem>> GetAllExhibitItems() const;

    /// The rewards due at `levelCount` that are not owned, the first to offer on top; with none
    /// due, the front of the missed queue (taken out of it). Locked items whose turn has passed
    /// join the missed queue on the way, each once.
    RewardStack GetConditionsMeetRewardItem(int levelCount);
    /// Queues a declined reward at the back, without checking whether it waits already; null
    /// is refused (logged).
    void MissRewardEnqueue(std::shared_ptr<RewardItem> missReward);
    static constexpr const char* kNullMissLog = "MissRewardEnqueue: no reward to queue";

    const std::vector<std::shared_ptr<RewardItem>>& allRewardItems() const {
        return allRewardItems_;
    }
    const std::deque<std::shared_ptr<RewardItem>>& lockedRewardItem_miss() const {
        return lockedRewardItem_miss_;
    }

private:
    friend class Singleton<RewardManager>;
    /// Loads the catalogue and reads every item's ownership; a missing catalogue leaves the
    /// lists empty (logged).
    RewardManager();

    std::vector<std::shared_ptr<DressUpItem>> ItemsOfClass(DressUpItemClass dressUpClass) const;
    /// The item named `name`, or null, without a log line.
    std::shared_ptr<RewardItem> FindItem(std::string_view name) const;
    void LoadMissQueue();
    void SaveMissQueue() const;

    std::vector<std::shared_ptr<RewardItem>> allRewardItems_;
    std::deque<std::shared_ptr<RewardItem>> lockedRewardItem_miss_;
};

} // namespace pc
