#pragma once

#include <memory>
#include <vector>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"
#include "game/flow/DressUpItem.h"
#include "game/flow/RewardItem.h"

namespace pc {

/// The reward catalogue ("RewardCase/RewardCase"): exhibit stencils and dress-up items, each
/// list in the order the content gives.
class RewardCase : public Asset {
public:
    /// Null (with the reader's problem noted) when the record or any item is unusable.
    static std::shared_ptr<RewardCase> Decode(RecordReader& reader);

    /// Reads every item's ownership, stencils first.
    void LoadFromData();

    std::vector<std::shared_ptr<RewardItem>> exhibitItemList;
    std::vector<std::shared_ptr<DressUpItem>> dressUpItems;
};

} // namespace pc
