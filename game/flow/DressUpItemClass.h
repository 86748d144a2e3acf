#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

/// The body slot a dress-up item dresses.
enum class DressUpItemClass : int32_t { Skin = 0, Hair = 1, Btm = 2, Top = 3 };

inline constexpr std::array<std::string_view, 4> kDressUpItemClassNames{"Skin", "Hair", "Btm",
                                                                        "Top"};

} // namespace pc
