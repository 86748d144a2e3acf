#pragma once

// The row loop shared by RowCompositingSse2.cpp and RowCompositingAvx2.cpp, written once over
// a set of vector operations (`Simd`) that each of them defines for its instruction set. Only
// those two files include it; everything here is local to the file that includes it, so each
// copy is compiled for its own instruction set.
//
// Pixels are 32-bit words (red in the low byte), channels go into 16-bit lanes, weights are
// integers from 0 to 255 in 32-bit lanes.

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/paint/RowCompositing.h"

namespace pc {
namespace {

template <class Simd>
struct Ink {
    using V = typename Simd::V;
    explicit Ink(const RowInk& ink)
        : colour(Simd::Colour16(ink.r, ink.g, ink.b)),
          solid(Simd::Set32(static_cast<int32_t>(ink.r | ink.g << 8 | ink.b << 16 | 0xffu << 24))),
          strength(Simd::Set16(ink.strength)), fullStrength(ink.strength >= 256) {}
    /// Red, green, blue, 255 in the 16-bit lanes of every pixel.
    V colour;
    /// The colour as a pixel word with alpha 255.
    V solid;
    V strength;
    bool fullStrength;
};

/// round(x / 255) in every 16-bit lane, for x up to 255 * 255: (x + 128) / 255 by the
/// multiply-high by 0x8081 and a shift, exact for 16-bit numerators.
template <class Simd>
[[gnu::always_inline]] inline typename Simd::V Div255(typename Simd::V x) {
    return Simd::template Srl16<7>(
        Simd::MulHiU16(Simd::Add16(x, Simd::Set16(128)), Simd::Set16(0x8081)));
}

template <class Simd, bool kMasked, bool kFullStrength>
[[gnu::always_inline]] inline typename Simd::V Weights(const uint8_t* coverage, const uint8_t* mask,
                                                       const Ink<Simd>& ink) {
    using V = typename Simd::V;
    V weight = Simd::LoadBytes(coverage);
    if constexpr (kMasked) {
        weight = Div255<Simd>(Simd::Mul16(weight, Simd::LoadBytes(mask)));
    }
    if constexpr (!kFullStrength) {
        weight = Simd::Mul16(weight, ink.strength);
        weight = Simd::template Srl16<8>(Simd::Add16(weight, Simd::Set16(128)));
    }
    return weight;
}

template <class Simd>
[[gnu::always_inline]] inline typename Simd::V
LerpPair(typename Simd::V pixels16, typename Simd::V weights16, const Ink<Simd>& ink) {
    typename Simd::V keep = Simd::Sub16(Simd::Set16(255), weights16);
    return Div255<Simd>(
        Simd::Add16(Simd::Mul16(pixels16, keep), Simd::Mul16(ink.colour, weights16)));
}

// Straight-alpha "over": the new alpha is a + w - a w, and the colour moves towards the ink by
// its share of the new alpha, w / (a + w - a w). Over opaque pixels the share is w.
template <class Simd>
[[gnu::always_inline]] inline typename Simd::V
Blend(typename Simd::V pixels, typename Simd::V weight, const Ink<Simd>& ink) {
    using V = typename Simd::V;
    V full = Simd::Set32(255);
    if (Simd::AllEqual32(weight, Simd::Zero())) {
        return pixels;
    }
    if (Simd::AllEqual32(weight, full)) {
        return ink.solid;
    }
    V zero = Simd::Zero();
    V lowWeights;
    V highWeights;
    V alpha = Simd::template Srl32<24>(pixels);
    if (Simd::AllEqual32(alpha, full)) {
        // Every channel moves by w: the weight twice in each 32-bit lane, then each lane twice.
        V twice = Simd::Or(weight, Simd::template Sll32<16>(weight));
        lowWeights = Simd::UnpackLo32(twice, twice);
        highWeights = Simd::UnpackHi32(twice, twice);
    } else {
        // Lanes hold values below 256, so 16-bit products stay exact in the 32-bit lanes.
        V newAlpha =
            Simd::Sub32(Simd::Add32(weight, alpha), Div255<Simd>(Simd::Mul16(alpha, weight)));
        V share = Simd::ShareOf(weight, Simd::Max16(newAlpha, Simd::Set32(1)));
        share = Simd::Min16(share, full);
        lowWeights = Simd::SpreadWeights(Simd::UnpackLo32(share, weight));
        highWeights = Simd::SpreadWeights(Simd::UnpackHi32(share, weight));
    }
    V low = LerpPair<Simd>(Simd::UnpackLo8(pixels, zero), lowWeights, ink);
    V high = LerpPair<Simd>(Simd::UnpackHi8(pixels, zero), highWeights, ink);
    return Simd::PackUs16(low, high);
}

/// Returns one bit per pixel, set where the pixel's value changed (lowest bit first).
template <class Simd, BlendMode kMode, bool kMasked, bool kFullStrength>
[[gnu::always_inline]] inline unsigned CompositeLanes(uint8_t* pixels, const uint8_t* coverage,
                                                      const uint8_t* mask, const Ink<Simd>& ink) {
    typename Simd::V before = Simd::Load(pixels);
    typename Simd::V weight = Weights<Simd, kMasked, kFullStrength>(coverage, mask, ink);
    typename Simd::V after;
    if constexpr (kMode == BlendMode::AlphaBlend) {
        after = Blend<Simd>(before, weight, ink);
    } else {
        after = Simd::SubsU8(before, Simd::template Sll32<24>(weight));
    }
    Simd::Store(pixels, after);
    return Simd::ChangedLanes(before, after);
}

/// The span of the changed pixels of a row, noted a group of lanes at a time.
class ChangedSpan {
public:
    explicit ChangedSpan(int count) : begin_(count) {}
    [[gnu::always_inline]] void Note(int at, unsigned changedLanes) {
        if (changedLanes != 0) {
            begin_ = std::min(begin_, at + std::countr_zero(changedLanes));
            end_ = at + std::bit_width(changedLanes);
        }
    }
    TexelSpan span() const { return end_ > begin_ ? TexelSpan{begin_, end_} : TexelSpan{}; }

private:
    int begin_;
    int end_ = 0;
};

// One loop per blend mode, with and without a mask, at full strength or not, so the loop
// itself has no choices to make.
template <class Simd, BlendMode kMode, bool kMasked, bool kFullStrength>
TexelSpan CompositeRowLoop(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                           const Ink<Simd>& ink) {
    constexpr int kLanes = Simd::kPixels;
    ChangedSpan changed(count);
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        changed.Note(i, CompositeLanes<Simd, kMode, kMasked, kFullStrength>(
                            pixels + 4 * i, coverage + i, kMasked ? mask + i : nullptr, ink));
    }
    if (int rest = count - i; rest > 0) {
        // The last few pixels go through the same code in a padded copy.
        uint8_t tailPixels[4 * kLanes] = {};
        uint8_t tailCoverage[kLanes] = {};
        uint8_t tailMask[kLanes] = {};
        std::memcpy(tailPixels, pixels + 4 * i, 4 * rest);
        std::memcpy(tailCoverage, coverage + i, rest);
        if constexpr (kMasked) {
            std::memcpy(tailMask, mask + i, rest);
        }
        unsigned lanes = CompositeLanes<Simd, kMode, kMasked, kFullStrength>(
            tailPixels, tailCoverage, tailMask, ink);
        changed.Note(i, lanes & ((1u << rest) - 1));
        std::memcpy(pixels + 4 * i, tailPixels, 4 * rest);
    }
    return changed.span();
}

template <class Simd, BlendMode kMode>
TexelSpan CompositeRowIn(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                         const Ink<Simd>& ink) {
    if (mask) {
        return ink.fullStrength
                   ? CompositeRowLoop<Simd, kMode, true, true>(pixels, coverage, mask, count, ink)
                   : CompositeRowLoop<Simd, kMode, true, false>(pixels, coverage, mask, count, ink);
    }
    return ink.fullStrength
               ? CompositeRowLoop<Simd, kMode, false, true>(pixels, coverage, mask, count, ink)
               : CompositeRowLoop<Simd, kMode, false, false>(pixels, coverage, mask, count, ink);
}

template <class Simd>
TexelSpan CompositeRowWith(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                           const RowInk& rowInk) {
    Ink<Simd> ink(rowInk);
    if (rowInk.mode == BlendMode::AlphaBlend) {
        return CompositeRowIn<Simd, BlendMode::AlphaBlend>(pixels, coverage, mask, count, ink);
    }
    return CompositeRowIn<Simd, BlendMode::LowerAlpha>(pixels, coverage, mask, count, ink);
}

} // namespace
} // namespace pc
