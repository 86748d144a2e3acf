/*
 * Turns an event value into its name by using the value as an index into a table.
 */
#include "game/core/MyEventType.h"

#include <array>

namespace pc {

namespace {

// Order must match the enum's values: a name inserted in the middle would shift every later one.
constexpr std::array<std::string_view, 26> kNames = {
    "GameStart",
    "OnPaintDecalColorChange",
    "OnPaintDecalRadiusChange",
    "OnChooseFillDecal",
    "OnRedoButtonClick",
    "OnUndoButtonClick",
    "OnPaintStageStart",
    "OnPaintStageEnd",
    "OnKnifeCutEnd",
    "OnGrassStageEnd",
    "OnExhibitStageStart",
    "OnExhibitStageEnd",
    "CoinFlyToPos",
    "CloseColorPanel",
    "LockBtnClick",
    "StartNewGuide",
    "ResumeMainGame",
    "ChangeExhibitStencil",
    "RefreshCoinCount_Minus",
    "OnGalleryLevelChoose",
    "OnDressUpItemBtnClick",
    "OnDressUpClassBtnClick",
    "FirstPainting",
    "OnFeelStageEnd",
    "CloseRewardPanel",
    "ChangeSizeValue",
};

} // namespace

std::string_view EventName(MyEventType type) {
    // A negative value becomes a huge unsigned index, so the single bound check covers both ends.
    auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("MyEventType(?)");
}

} // namespace pc
