#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <png.h>

#include "engine/image/Image.h"

namespace pc::test {

/// A PNG to be written by libpng exactly as described: rows hold the samples as the file stores
/// them (packed, big-endian for 16 bits), row after row.
struct RawPng {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<uint8_t> rows;
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha;
    std::optional<png_color_16> transparent;
    bool interlaced = false;
    /// Adds gAMA, tEXt and tIME chunks, none of which may change the decoded pixels.
    bool ancillaryChunks = false;
};

std::vector<uint8_t> WriteRawPng(const RawPng& raw);

/// A deterministic picture with every channel varying, alpha included.
Image TestPicture(int width, int height);

/// Offset of the first chunk of that type (at its length field), or npos.
size_t FindChunk(const std::vector<uint8_t>& png, std::string_view type);
/// A whole chunk (length, type, data, CRC) ready to splice into a file.
std::vector<uint8_t> MakeChunk(std::string_view type, const std::vector<uint8_t>& data);
/// Recomputes the CRC of the chunk at offset after its bytes were edited.
void FixChunkCrc(std::vector<uint8_t>& png, size_t offset);
uint32_t GetBigEndian32(const std::vector<uint8_t>& bytes, size_t offset);
void PutBigEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

} // namespace pc::test
