#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"
#include "game/flow/UnlockCondition.h"

namespace pc {

class Sprite;
class Texture2D;

/// One level: the rug's textures, its colours and how it is unlocked. Loaded from
/// "LevelCase/LevelCase" + the id with at least two digits. Every texture of a decoded record
/// is present; the mask textures all have the size of `defalutMaskTex` (one layout over the rug).
class LevelCase : public Asset {
public:
    /// The resource path of the level with this id: LevelCase/LevelCase07, LevelCase/LevelCase100.
    static std::string PathOf(int levelId);
    /// Null (with the reader's problem noted) when the record is unusable.
    static std::shared_ptr<LevelCase> Decode(RecordReader& reader);

    UnlockCondition unlockCondition = UnlockCondition::None;
    /// Price in coins when `unlockCondition` is Coin.
    int coinCount = 200;
    /// The rug starts out as `outlineTex` instead of blank.
    bool outline_On = false;
    /// The outline drawing: dark lines (alpha = line coverage) over transparency.
    std::shared_ptr<Texture2D> outlineTex;
    /// The rug's paintable region: alpha = coverage of the union of the areas.
    std::shared_ptr<Texture2D> defalutMaskTex;
    /// Optional backdrop; nothing reads it.
    std::shared_ptr<Sprite> bgSprite;
    /// Mask and reference of the tufting counter: opaque (alpha 255) over the union of the areas,
    /// transparent elsewhere; its colour is the untufted rug's.
    std::shared_ptr<Texture2D> colorCounterTex;
    /// The finished rug as it should look.
    std::shared_ptr<Sprite> sprite_target;
    /// One mask per paint area, in slot order: alpha = how much of the pixel is that area's.
    std::vector<std::shared_ptr<Texture2D>> allFillMaskTex;
    /// The yarn colours offered, as palette indices, in button order; never empty.
    std::vector<int> allColorIdx;
    /// The entry of `allColorIdx` selected at the start; a valid index of it.
    int colorIndex = 0;
    /// The knife's route: a closed, one-pixel-wide, 4-connected loop of pixels with alpha > 0.1,
    /// spanning the rug's 10 x 10 square.
    std::shared_ptr<Texture2D> pixelTex;
};

} // namespace pc
