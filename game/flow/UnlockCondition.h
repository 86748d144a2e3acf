#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

/// How a level is opened once its gallery group is open.
enum class UnlockCondition : int32_t { None = 0, Coin = 1, Ad = 2 };

inline constexpr std::array<std::string_view, 3> kUnlockConditionNames{"None", "Coin", "Ad"};

} // namespace pc
