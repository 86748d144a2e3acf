/*
 * Resamples a texture to a requested size by nearest texel, as whole RGBA words or as one
 * channel's bytes. Both functions copy directly when an RGBA32 texture already has that size, and
 * otherwise map each output row and column back to a source texel. ResampleChannel reads RGBA32
 * bytes itself and goes through ResampleToWords for other formats and empty textures, so both must
 * keep the same rounding to agree.
 */
#include "engine/paint/TextureSampling.h"

#include <cmath>
#include <cstring>

#include <emmintrin.h>

#include "engine/render/Texture2D.h"

namespace pc {

namespace {

uint32_t ToWord(const Color& color) {
    auto byte = [](float channel) {
        return static_cast<uint32_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
    };
    return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

/// One channel of RGBA32 texels, sixteen at a time.
void CopyChannel(const uint8_t* texels, int channel, std::span<uint8_t> out) {
    const __m128i low = _mm_set1_epi32(0xff);
    const __m128i shift = _mm_cvtsi32_si128(8 * channel);
    size_t i = 0;
    // Moves the wanted channel to the low byte of four words and masks off the rest. The values
    // are then 0 to 255, so neither of the two saturating packs below can alter them.
    auto channelOf = [&](size_t at) {
        __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + at * 4));
        return _mm_and_si128(_mm_srl_epi32(words, shift), low);
    };
    for (; i + 16 <= out.size(); i += 16) {
        __m128i first = _mm_packs_epi32(channelOf(i), channelOf(i + 4));
        __m128i second = _mm_packs_epi32(channelOf(i + 8), channelOf(i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i),
                         _mm_packus_epi16(first, second));
    }
    // The last texels, fewer than sixteen, are read singly so that no load passes the end of the
    // row data.
    for (; i < out.size(); ++i) {
        out[i] = texels[i * 4 + static_cast<size_t>(channel)];
    }
}

} // namespace

std::vector<uint32_t> ResampleToWords(const Texture2D& texture, int width, int height) {
    // The words start at zero, which is what a texture without pixels returns.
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
        // The product is taken in 64 bits so it cannot overflow, and the division rounds down.
        // From 8 columns to 4, x = 3 reads column 6; from 4 to 8, x = 5 reads column 2. As x is
        // below width, the result stays below sourceWidth.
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
    // These cases need GetPixel's conversion or the zero result for an empty texture, both of
    // which ResampleToWords handles.
    if (texture.format() != TextureFormat::RGBA32 || texture.width() == 0 ||
        texture.height() == 0) {
        std::vector<uint32_t> words = ResampleToWords(texture, width, height);
        std::vector<uint8_t> bytes(words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            // Red is in the low byte, so channel 2 is reached by a shift of 16; the cast drops the
            // channels above it.
            bytes[i] = static_cast<uint8_t>(words[i] >> (8 * channel));
        }
        return bytes;
    }
    // The channel's bytes straight from the texels, nearest as ResampleToWords takes them.
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height);
    const int sourceWidth = texture.width();
    const int sourceHeight = texture.height();
    if (sourceWidth == width && sourceHeight == height) {
        CopyChannel(texture.rawData().data(), channel, bytes);
        return bytes;
    }
    // Starting at the channel's own byte lets every later offset be a whole number of texels, four
    // bytes each.
    const uint8_t* raw = texture.rawData().data() + channel;
    std::vector<size_t> sourceColumns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Stored as byte offsets, already times 4, so the inner loop only adds them to the row's
        // start.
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
