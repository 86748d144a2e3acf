#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace pc {

/// The backdrop colours of the exhibit stage. Entries 11 and 12 are the same lilac, so it comes up
/// twice as often as the others.
class ExihibitStencilBGColor {
public:
    /// Six hexadecimal digits, RGB, no leading sign.
    static constexpr std::array<std::string_view, 17> colorStrings{
        "e69e7c", "ecb687", "f4ce92", "fff7a5", "d0e0a0", "b4d39e", "97c69b", "94cac8", "8fccf0",
        "8fabd6", "8e97c7", "8c83b8", "8c83b8", "a58bba", "bc93bc", "e5a2c1", "e6a0a1"};

    /// One entry drawn uniformly from the seeded random, opaque.
    static Color GetRandomStencilBGColor();
    /// The colour of "#" + `code`, opaque; pure blue when that is not an HTML colour.
    static Color ColorOfCode(std::string_view code);
    /// "#rgb", "#rrggbb", "#rrggbbaa"; nothing for any other text.
    static std::optional<Color> ParseHtmlColor(std::string_view text);
};

} // namespace pc
