#pragma once

#include <cstdint>
#include <vector>

namespace pc {

/// An 8-bit RGBA picture, rows top to bottom, four bytes per pixel, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool operator==(const Image&) const = default;
};

} // namespace pc
