/*
 * Gives each content kind the folder name that FullPath puts before the slash: LevelCase with
 * "LevelCase03" becomes "LevelCase/LevelCase03". Values without a case reach the empty return
 * after the switch.
 */
#include "game/core/ResourcesType.h"

namespace pc {

std::string_view ResourcesTypeName(ResourcesType type) {
    switch (type) {
    case ResourcesType::UI:
        return "UI";
    case ResourcesType::LevelCase:
        return "LevelCase";
    case ResourcesType::ColorCase:
        return "ColorCase";
    case ResourcesType::RewardCase:
        return "RewardCase";
    case ResourcesType::RewardItem:
        return "RewardItem";
    case ResourcesType::ExhibitItemConfig:
        return "ExhibitItemConfig";
    case ResourcesType::PhotoCase:
        return "PhotoCase";
    }
    return {};
}

} // namespace pc
