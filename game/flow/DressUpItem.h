#pragma once

#include <memory>
#include <vector>

#include "game/flow/DressUpItemClass.h"
#include "game/flow/RewardItem.h"

namespace pc {

class Material;

/// A reward the model wears: hair, bottoms, a top, or a skin.
class DressUpItem : public RewardItem {
public:
    /// Null (with the reader's problem noted) when the record is unusable.
    static std::shared_ptr<DressUpItem> Decode(RecordReader& reader);

    DressUpItemClass dressUpItemClass = DressUpItemClass::Skin;
    /// What the slot's renderers wear: one material for hair, bottoms and tops; two for skins
    /// ([0] the body, [1] the face).
    std::vector<std::shared_ptr<Material>> materials;
};

} // namespace pc
