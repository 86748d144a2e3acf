#pragma once

#include <memory>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"
#include "game/flow/UnlockCondition.h"

namespace pc {

class Sprite;

/// The part of a level's record that a card of it shows (the gallery's, the next-level offer's):
/// the target picture and how the level is opened. A light read of the record: none of the
/// level's masks is decoded.
class LevelCard : public Asset {
public:
    /// Null (with the reader's problem noted) when these fields are unusable.
    static std::shared_ptr<LevelCard> Decode(RecordReader& reader);

    UnlockCondition unlockCondition = UnlockCondition::None;
    /// Price in coins when `unlockCondition` is Coin.
    int coinCount = 200;
    /// The finished rug as it should look.
    std::shared_ptr<Sprite> sprite_target;
};

} // namespace pc
