#include "engine/paint/TextureSampling.h"

#include <cmath>
#include <cstring>

#include "engine/render/Texture2D.h"

namespace pc {

namespace {

uint32_t ToWord(const Color& color) {
    auto byte = [](float channel) {
        return static_cast<uint32_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
    };
    return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

} // namespace

std::vector<uint32_t> ResampleToWords(const Texture2D& texture, int width, int height) {
    std::vector<uint32_t> words(static_cast<size_t>(width) * height);
    int sourceWidth = texture.width();
    int sourceHeight = texture.height();
    if (sourceWidth == 0 || sourceHeight == 0) {
        return words;
    }
    std::span<const uint8_t> raw = texture.rawData();
    bool rgba = texture.format() == TextureFormat::RGBA32;
    if (rgba && sourceWidth == width && sourceHeight == height) {
        std::memcpy(words.data(), raw.data(), words.size() * 4);
        return words;
    }
    // Every row takes its texels from the same source columns.
    std::vector<int> sourceColumns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        sourceColumns[static_cast<size_t>(x)] =
            static_cast<int>(static_cast<int64_t>(x) * sourceWidth / width);
    }
    for (int y = 0; y < height; ++y) {
        int sourceY = static_cast<int>(static_cast<int64_t>(y) * sourceHeight / height);
        for (int x = 0; x < width; ++x) {
            int sourceX = sourceColumns[static_cast<size_t>(x)];
            uint32_t& word = words[static_cast<size_t>(y) * width + x];
            if (rgba) {
                std::memcpy(&word,
                            raw.data() + (static_cast<size_t>(sourceY) * sourceWidth + sourceX) * 4,
                            4);
            } else {
                word = ToWord(texture.GetPixel(sourceX, sourceY));
            }
        }
    }
    return words;
}

std::vector<uint8_t> ResampleChannel(const Texture2D& texture, int width, int height, int channel) {
    if (texture.format() != TextureFormat::RGBA32 || texture.width() == 0 ||
        texture.height() == 0) {
        std::vector<uint32_t> words = ResampleToWords(texture, width, height);
        std::vector<uint8_t> bytes(words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            bytes[i] = static_cast<uint8_t>(words[i] >> (8 * channel));
        }
        return bytes;
    }
    // The channel's bytes straight from the texels, nearest as ResampleToWords takes them.
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height);
    const int sourceWidth = texture.width();
    const int sourceHeight = texture.height();
    const uint8_t* raw = texture.rawData().data() + channel;
    std::vector<size_t> sourceColumns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        sourceColumns[static_cast<size_t>(x)] =
            static_cast<size_t>(static_cast<int64_t>(x) * sourceWidth / width) * 4;
    }
    uint8_t* out = bytes.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row =
            raw + static_cast<size_t>(static_cast<int64_t>(y) * sourceHeight / height) *
                      static_cast<size_t>(sourceWidth) * 4;
        for (int x = 0; x < width; ++x) {
            *out++ = row[sourceColumns[static_cast<size_t>(x)]];
        }
    }
    return bytes;
}

} // namespace pc
