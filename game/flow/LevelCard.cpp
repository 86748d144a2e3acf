/*
 * Decodes the few fields a level card needs and refuses a record with a read problem or a negative
 * price. A missing price becomes 200, even for a level not sold for coins.
 */
#include "game/flow/LevelCard.h"

#include "engine/render/Sprite.h"
#include "game/flow/RecordEnum.h"

namespace pc {

std::shared_ptr<LevelCard> LevelCard::Decode(RecordReader& reader) {
    auto card = std::make_shared<LevelCard>();
    card->unlockCondition =
        EnumField<UnlockCondition>(reader, "unlockCondition", kUnlockConditionNames);
    card->coinCount = reader.Optional<int>("coinCount", 200);
    card->sprite_target = reader.SpriteField("sprite_target");
    if (reader.ok() && card->coinCount < 0) {
        reader.Problem("the price 'coinCount' is negative");
    }
    return reader.ok() ? card : nullptr;
}

} // namespace pc
