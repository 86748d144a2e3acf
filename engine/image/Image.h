/*
 * Holds a picture's size and pixels, four bytes to a pixel.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

} // namespace pc
