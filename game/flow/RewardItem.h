#pragma once

#include <memory>
#include <string>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"
#include "game/flow/RewardItemType.h"

namespace pc {

class Sprite;

/// One reward of the catalogue: an exhibit stencil, or (as DressUpItem) something for the model
/// to wear. Its ownership is mirrored in the preferences under "Reward_" + `itemName`.
class RewardItem : public Asset {
public:
    virtual ~RewardItem() = default;

    /// Null (with the reader's problem noted) when the record is unusable.
    static std::shared_ptr<RewardItem> Decode(RecordReader& reader);

    /// Reads the ownership: owned from the start with `defaultUnlock`, else owned when the
    /// preference holds exactly 1.
    virtual void LoadFromData();
    /// Takes ownership and stores it; an item already owned logs an error and changes nothing.
    virtual void Unlock();

    bool isUnlock() const { return _isUnlock; }
    bool defaultUnlock() const { return defaultUnlock_; }
    /// The preference key of the item's ownership.
    std::string PrefsKey() const { return "Reward_" + itemName; }

    /// The coloured icon.
    std::shared_ptr<Sprite> itemIcon;
    /// The white silhouette shown before the reward is revealed.
    std::shared_ptr<Sprite> itemIcon_white;
    /// The number of completed levels at which the reward is offered.
    int condition_levelCount = 0;
    /// Claiming the reward needs a rewarded video.
    bool unlockRV = false;
    /// Unique and non-empty: the caption and the suffix of the preference key.
    std::string itemName;
    RewardItemType itemType = RewardItemType::ExhibitStencil;

    /// Logged with the item's preferences key when an unlocked item is unlocked again.
    static constexpr const char* kAlreadyUnlockedLog = "{}已经解锁";

protected:
    /// Reads the fields common to every reward item into `item`.
    static void DecodeInto(RewardItem& item, RecordReader& reader);

private:
    bool defaultUnlock_ = false;
    bool _isUnlock = false;
};

} // namespace pc
