#pragma once

#include <array>
#include <cstdint>

namespace pc::content {

/// The yarn palette, by index: the order of ColorCase1's colours.
enum Yarn : int {
    Cream,
    Charcoal,
    Cherry,
    Coral,
    Tangerine,
    Sunflower,
    Butter,
    Lime,
    Leaf,
    Forest,
    Mint,
    Teal,
    Sky,
    Ocean,
    Navy,
    Lavender,
    Violet,
    Pink,
    HotPink,
    Blush,
    Chocolate,
    Caramel,
    Sand,
    Stone,
    Silver,
    Plum,
    kYarnCount
};

struct Rgb {
    uint8_t r, g, b;
};

/// The 8-bit colour of each yarn.
const std::array<Rgb, kYarnCount>& YarnColours();

/// The colour of the rug's backing where nothing is tufted yet.
inline constexpr Rgb kBacking{236, 228, 212};
/// The colour of outline drawings.
inline constexpr Rgb kInk{62, 52, 58};

} // namespace pc::content
