/*
 * Looks a panel's name up by its enum value, which is the table index.
 */
#include "game/core/PanelName.h"

#include <array>

namespace pc {

namespace {

// Position 0 is LoadingPanel and 16 NextLevelPanel; since templates are found by name, a swapped
// pair would name the wrong template.
constexpr std::array<std::string_view, 17> kNames = {
    "LoadingPanel",    "PaintStagePanel",  "GrassStagePanel",   "GameSettlePanel",
    "GameStartPanel",  "GameSettingPanel", "MoneyCountPanel",   "SettingSystemPanel",
    "GameRewardPanel", "FeelStagePanel",   "ExhibitStagePanel", "GalleryPanel",
    "KnifeCutPanel",   "NewGuiderPanel",   "GameProgressPanel", "DressUpPanel",
    "NextLevelPanel",
};

} // namespace

std::string_view PanelNameText(PanelName name) {
    auto index = static_cast<size_t>(name);
    return index < kNames.size() ? kNames[index] : std::string_view("PanelName(?)");
}

} // namespace pc
