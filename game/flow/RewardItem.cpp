/*
 * Decodes a reward item's fixed data from a record and keeps its ownership in the player
 * preferences. LoadFromData has to run before the unlock state means anything, because decoding
 * only fills in the default.
 */
#include "game/flow/RewardItem.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/flow/RecordEnum.h"

namespace pc {

std::shared_ptr<RewardItem> RewardItem::Decode(RecordReader& reader) {
    auto item = std::make_shared<RewardItem>();
    DecodeInto(*item, reader);
    return reader.ok() ? item : nullptr;
}

// Fills an item the caller already made and returns no result, so the caller has to check the
// reader afterwards.
void RewardItem::DecodeInto(RewardItem& item, RecordReader& reader) {
    item.itemIcon = reader.SpriteField("itemIcon");
    item.itemIcon_white = reader.SpriteField("itemIcon_white");
    item.condition_levelCount = reader.Field<int>("condition_levelCount");
    item.unlockRV = reader.Optional<bool>("unlockRV", false);
    item.itemName = reader.Field<std::string>("itemName");
    item.defaultUnlock_ = reader.Optional<bool>("defaultUnlock", false);
    item.itemType = EnumField<RewardItemType>(reader, "itemType", kRewardItemTypeNames);
    if (reader.ok() && item.itemName.empty()) {
        reader.Problem("'itemName' is empty");
    }
}

void RewardItem::LoadFromData() {
    // Only a stored 1 counts as owned. An item unlocked by default needs no entry, and none is
    // written for it.
    _isUnlock = defaultUnlock_ || PlayerPrefs::GetInt(PrefsKey(), 0) == 1;
}

void RewardItem::Unlock() {
    // Once loaded, an item unlocked by default also ends here, with nothing stored.
    if (_isUnlock) {
        Log::Error(kAlreadyUnlockedLog, PrefsKey());
        return;
    }
    _isUnlock = true;
    PlayerPrefs::SetInt(PrefsKey(), 1);
}

} // namespace pc
