#pragma once

#include <string_view>

namespace pc {

// clang-format off
/// The keys game code and scripted sessions can ask about.
enum class KeyCode {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Backspace, LeftArrow, RightArrow, UpArrow, DownArrow,
    Count
};
// clang-format on

/// The key's name as scripts write it: "A" to "Z", "0" to "9", "Space", "Escape", "Return",
/// "Backspace", "LeftArrow", "RightArrow", "UpArrow", "DownArrow". Empty for Count.
std::string_view KeyCodeName(KeyCode key);

} // namespace pc
