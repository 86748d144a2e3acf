#include "engine/paint/Compositing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#if !defined(__SSE2__)
#error "stamp compositing is written for SSE2"
#endif
#include <emmintrin.h>

namespace pc {

static_assert(std::endian::native == std::endian::little, "pixel words assume red in the low byte");

namespace {

// The row loops take four pixels at a time in SSE2 registers: pixels as 32-bit words (red in
// the low byte), channels in 16-bit lanes, weights as integers from 0 to 255. A row's last few
// pixels go through the same code in a padded copy.
constexpr int kLanes = 4;

struct RowInk {
    /// The colour in 16-bit lanes for two pixels: red, green, blue, 255.
    __m128i colour;
    /// The whole colour as a pixel word with alpha 255.
    __m128i solid;
    /// The strength in 256ths, for 16-bit lanes.
    __m128i strength;
};

/// round(x / 255) in every 16-bit lane, for x up to 255 * 255.
__m128i Div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

__m128i LoadBytes(const uint8_t* bytes) {
    int32_t four;
    std::memcpy(&four, bytes, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128());
}

/// The stamp's weights for four pixels, 0 to 255 in 32-bit lanes.
__m128i Weights(const uint8_t* coverage, const uint8_t* mask, const RowInk& ink) {
    __m128i weight = LoadBytes(coverage);
    if (mask) {
        weight = Div255(_mm_mullo_epi16(weight, LoadBytes(mask)));
    }
    weight = _mm_mullo_epi16(weight, ink.strength);
    weight = _mm_srli_epi16(_mm_add_epi16(weight, _mm_set1_epi16(128)), 8);
    return _mm_unpacklo_epi16(weight, _mm_setzero_si128());
}

/// Per-channel weights of two pixels from their colour share and alpha weight (32-bit lanes
/// [share0, weight0, share1, weight1]): share, share, share, weight for each pixel.
__m128i SpreadWeights(__m128i sharesAndWeights) {
    constexpr int kPick = _MM_SHUFFLE(2, 0, 0, 0);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(sharesAndWeights, kPick), kPick);
}

__m128i LerpPair(__m128i pixels16, __m128i weights16, const RowInk& ink) {
    __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), weights16);
    return Div255(
        _mm_add_epi16(_mm_mullo_epi16(pixels16, keep), _mm_mullo_epi16(ink.colour, weights16)));
}

// Straight-alpha "over": the new alpha is a + w - a w, and the colour moves towards the ink by
// its share of the new alpha, w / (a + w - a w). Over opaque pixels the share is w.
__m128i Blend(__m128i pixels, __m128i weight, const RowInk& ink) {
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(weight, _mm_setzero_si128())) == 0xffff) {
        return pixels;
    }
    __m128i full = _mm_set1_epi32(255);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(weight, full)) == 0xffff) {
        return ink.solid;
    }
    __m128i alpha = _mm_srli_epi32(pixels, 24);
    __m128i share = weight;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) != 0xffff) {
        // Lanes hold values below 256, so 16-bit products stay exact in the 32-bit lanes.
        __m128i newAlpha =
            _mm_sub_epi32(_mm_add_epi32(weight, alpha), Div255(_mm_mullo_epi16(alpha, weight)));
        __m128 divisor = _mm_cvtepi32_ps(_mm_max_epi16(newAlpha, _mm_set1_epi32(1)));
        __m128 ratio = _mm_mul_ps(_mm_cvtepi32_ps(weight), _mm_set1_ps(255.0f));
        share = _mm_cvtps_epi32(_mm_mul_ps(ratio, _mm_rcp_ps(divisor)));
        share = _mm_min_epi16(share, full);
    }
    __m128i zero = _mm_setzero_si128();
    __m128i low = LerpPair(_mm_unpacklo_epi8(pixels, zero),
                           SpreadWeights(_mm_unpacklo_epi32(share, weight)), ink);
    __m128i high = LerpPair(_mm_unpackhi_epi8(pixels, zero),
                            SpreadWeights(_mm_unpackhi_epi32(share, weight)), ink);
    return _mm_packus_epi16(low, high);
}

__m128i Lower(__m128i pixels, __m128i weight) {
    return _mm_subs_epu8(pixels, _mm_slli_epi32(weight, 24));
}

template <BlendMode kMode>
void CompositeLanes(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask,
                    const RowInk& ink) {
    __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    __m128i weight = Weights(coverage, mask, ink);
    words = kMode == BlendMode::AlphaBlend ? Blend(words, weight, ink) : Lower(words, weight);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), words);
}

template <BlendMode kMode>
void CompositeRow(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                  const RowInk& ink) {
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        CompositeLanes<kMode>(pixels + 4 * i, coverage + i, mask ? mask + i : nullptr, ink);
    }
    if (int rest = count - i; rest > 0) {
        uint8_t tailPixels[4 * kLanes] = {};
        uint8_t tailCoverage[kLanes] = {};
        uint8_t tailMask[kLanes] = {};
        std::memcpy(tailPixels, pixels + 4 * i, 4 * rest);
        std::memcpy(tailCoverage, coverage + i, rest);
        if (mask) {
            std::memcpy(tailMask, mask + i, rest);
        }
        CompositeLanes<kMode>(tailPixels, tailCoverage, mask ? tailMask : nullptr, ink);
        std::memcpy(pixels + 4 * i, tailPixels, 4 * rest);
    }
}

} // namespace

PixelRect StampBounds(const DecalCoverage& coverage, glm::ivec2 centre, int width, int height) {
    PixelRect stamp{centre.x - coverage.halfWidth(), centre.y - coverage.halfHeight(),
                    coverage.width(), coverage.height()};
    return stamp.Intersect({0, 0, width, height});
}

void CompositeStamp(std::span<uint8_t> rgba, int width, const PixelRect& bounds,
                    const DecalCoverage& coverage, glm::ivec2 centre,
                    std::span<const uint8_t* const> masks, const StampInk& ink) {
    if (bounds.empty() || !(ink.strength > 0.0f)) {
        return;
    }
    RowInk rowInk{
        _mm_setr_epi16(ink.r, ink.g, ink.b, 255, ink.r, ink.g, ink.b, 255),
        _mm_set1_epi32(static_cast<int32_t>(ink.r | ink.g << 8 | ink.b << 16 | 0xffu << 24)),
        _mm_set1_epi16(static_cast<int16_t>(std::lround(std::min(ink.strength, 1.0f) * 256.0f)))};
    int left = centre.x - coverage.halfWidth();
    int bottom = centre.y - coverage.halfHeight();
    std::vector<uint8_t> combinedMask(masks.size() > 1 ? bounds.width : 0);
    for (int y = bounds.y; y < bounds.yMax(); ++y) {
        int coverageY = y - bottom;
        DecalCoverage::Span span = coverage.span(coverageY);
        int begin = std::max(bounds.x, left + span.begin);
        int end = std::min(bounds.xMax(), left + span.end);
        if (end <= begin) {
            continue;
        }
        size_t rowStart = static_cast<size_t>(y) * width;
        const uint8_t* mask = nullptr;
        if (masks.size() == 1) {
            mask = masks[0] + rowStart + begin;
        } else if (masks.size() > 1) {
            std::fill(combinedMask.begin(), combinedMask.begin() + (end - begin), uint8_t{255});
            for (const uint8_t* plane : masks) {
                for (int x = begin; x < end; ++x) {
                    uint8_t& value = combinedMask[x - begin];
                    value = static_cast<uint8_t>((value * plane[rowStart + x] + 127) / 255);
                }
            }
            mask = combinedMask.data();
        }
        uint8_t* pixels = rgba.data() + (rowStart + begin) * 4;
        const uint8_t* covered = coverage.row(coverageY) + (begin - left);
        if (ink.mode == BlendMode::AlphaBlend) {
            CompositeRow<BlendMode::AlphaBlend>(pixels, covered, mask, end - begin, rowInk);
        } else {
            CompositeRow<BlendMode::LowerAlpha>(pixels, covered, mask, end - begin, rowInk);
        }
    }
}

} // namespace pc
