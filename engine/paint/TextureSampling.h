#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class Texture2D;

/// The texture's pixels resampled (nearest texel) to width x height as RGBA32 words (red in the
/// low byte), bottom row first. A texture without pixels reads as transparent black.
std::vector<uint32_t> ResampleToWords(const Texture2D& texture, int width, int height);

/// One channel (0 red, 1 green, 2 blue, 3 alpha) of ResampleToWords, as bytes.
std::vector<uint8_t> ResampleChannel(const Texture2D& texture, int width, int height, int channel);

} // namespace pc
