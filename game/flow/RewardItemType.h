/*
 * Lists the two kinds of reward and their texts, each standing at the index of its enum value.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

enum class RewardItemType : int32_t { ExhibitStencil = 0, DressUpItem = 1 };

inline constexpr std::array<std::string_view, 2> kRewardItemTypeNames{"ExhibitStencil",
                                                                      "DressUpItem"};

} // namespace pc
