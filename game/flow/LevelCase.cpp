/*
 * Builds a level's resource path and decodes its full record. Decode works in two passes: it reads
 * the fields and stops if one failed, then checks how the values fit together, so a returned level
 * satisfies the rules its users rely on.
 */
#include "game/flow/LevelCase.h"

#include <fmt/format.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/flow/RecordEnum.h"

namespace pc {

std::string LevelCase::PathOf(int levelId) {
    return fmt::format("LevelCase/LevelCase{:02}", levelId);
}

std::shared_ptr<LevelCase> LevelCase::Decode(RecordReader& reader) {
    auto level = std::make_shared<LevelCase>();
    level->unlockCondition =
        EnumField<UnlockCondition>(reader, "unlockCondition", kUnlockConditionNames);
    level->coinCount = reader.Optional<int>("coinCount", 200);
    level->outline_On = reader.Optional<bool>("outline_On", false);
    level->outlineTex = reader.Texture("outlineTex");
    level->defalutMaskTex = reader.Texture("defalutMaskTex");
    // Presence is tested first so that a record without a backdrop is still accepted.
    if (reader.data().contains("bgSprite")) {
        level->bgSprite = reader.SpriteField("bgSprite");
    }
    level->colorCounterTex = reader.Texture("colorCounterTex");
    level->sprite_target = reader.SpriteField("sprite_target");
    level->allFillMaskTex = reader.TextureList("allFillMaskTex");
    level->allColorIdx = reader.Field<std::vector<int>>("allColorIdx");
    level->colorIndex = reader.Field<int>("colorIndex");
    level->pixelTex = reader.Texture("pixelTex");
    // The checks below dereference the textures, so a failed read has to end here.
    if (!reader.ok()) {
        return nullptr;
    }
    if (level->coinCount < 0) {
        reader.Problem("the price 'coinCount' is negative");
    }
    if (level->allFillMaskTex.empty()) {
        reader.Problem("'allFillMaskTex' lists no mask");
    }
    // A pixel coordinate has to mean the same spot in each mask, so a 256 x 256 mask beside a 512
    // x 512 default is refused.
    for (const auto& mask : level->allFillMaskTex) {
        if (mask->width() != level->defalutMaskTex->width() ||
            mask->height() != level->defalutMaskTex->height()) {
            reader.Problem("the mask '" + mask->name() +
                           "' does not match the default mask's size");
        }
    }
    if (level->allColorIdx.empty()) {
        reader.Problem("'allColorIdx' offers no colour");
    }
    // With three colours the valid entries are 0 to 2; with none, even 0 fails.
    if (level->colorIndex < 0 || level->colorIndex >= static_cast<int>(level->allColorIdx.size())) {
        reader.Problem("'colorIndex' is not an entry of 'allColorIdx'");
    }
    return reader.ok() ? level : nullptr;
}

} // namespace pc
