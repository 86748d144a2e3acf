#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

/// The object a finished rug is shown on: cushion, two bags, blackboard, two garments. The names
/// are also the folder and file names of the photo cards.
enum class ExhibitItemType : int32_t {
    baozhen = 0,
    bao2 = 1,
    bao1 = 2,
    heiban = 3,
    yifu1 = 4,
    yifu2 = 5,
};

inline constexpr std::array<std::string_view, 6> kExhibitItemTypeNames{"baozhen", "bao2",  "bao1",
                                                                       "heiban",  "yifu1", "yifu2"};

} // namespace pc
