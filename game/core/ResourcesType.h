#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

/// The kinds of shipped content. A kind's name is the first folder of its resource paths.
enum class ResourcesType : int32_t {
    UI = 0,
    LevelCase = 1,
    ColorCase = 2,
    RewardCase = 3,
    RewardItem = 4,
    ExhibitItemConfig = 5,
    PhotoCase = 6,
};

/// The kind's name ("UI", "LevelCase", ...); empty for a value outside the enumeration.
std::string_view ResourcesTypeName(ResourcesType type);

} // namespace pc
