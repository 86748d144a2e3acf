#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

/// Every panel the manager opens. The name is also the panel's template: "UI/Panel/" + name.
/// The values never change; panels that nothing opens keep their place.
enum class PanelName : int32_t {
    LoadingPanel = 0,
    PaintStagePanel = 1,
    GrassStagePanel = 2,
    GameSettlePanel = 3,
    GameStartPanel = 4,
    GameSettingPanel = 5,
    MoneyCountPanel = 6,
    SettingSystemPanel = 7,
    GameRewardPanel = 8,
    FeelStagePanel = 9,
    ExhibitStagePanel = 10,
    GalleryPanel = 11,
    KnifeCutPanel = 12,
    NewGuiderPanel = 13,
    GameProgressPanel = 14,
    DressUpPanel = 15,
    NextLevelPanel = 16,
};

/// The panel's name as written above ("GalleryPanel"); "PanelName(?)" for a value outside the
/// enumeration.
std::string_view PanelNameText(PanelName name);

} // namespace pc
