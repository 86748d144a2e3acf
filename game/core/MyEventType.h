#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

/// The events of the bus. The values are the bus's keys and never change; events that nothing
/// raises keep their place as part of the interface.
enum class MyEventType : int32_t {
    GameStart = 0,
    OnPaintDecalColorChange = 1,
    OnPaintDecalRadiusChange = 2,
    OnChooseFillDecal = 3,
    OnRedoButtonClick = 4,
    OnUndoButtonClick = 5,
    OnPaintStageStart = 6,
    OnPaintStageEnd = 7,
    OnKnifeCutEnd = 8,
    OnGrassStageEnd = 9,
    OnExhibitStageStart = 10,
    OnExhibitStageEnd = 11,
    CoinFlyToPos = 12,
    CloseColorPanel = 13,
    LockBtnClick = 14,
    StartNewGuide = 15,
    ResumeMainGame = 16,
    ChangeExhibitStencil = 17,
    RefreshCoinCount_Minus = 18,
    OnGalleryLevelChoose = 19,
    OnDressUpItemBtnClick = 20,
    OnDressUpClassBtnClick = 21,
    FirstPainting = 22,
    OnFeelStageEnd = 23,
    CloseRewardPanel = 24,
    ChangeSizeValue = 25,
};

/// The event's name as written above ("OnPaintStageEnd"); "MyEventType(N)" for a value outside
/// the enumeration.
std::string_view EventName(MyEventType type);

} // namespace pc
