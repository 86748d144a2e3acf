#pragma once

#include <cstdint>

#include "engine/paint/BlendMode.h"
#include "engine/paint/TexelSpan.h"

namespace pc {

/// The ink of one stamp as the row loops take it.
struct RowInk {
    uint8_t r = 255, g = 255, b = 255;
    /// The stamp's strength in 256ths (0 to 256).
    int strength = 256;
    BlendMode mode = BlendMode::AlphaBlend;
};

/// Composites `count` pixels of one row (RGBA32) with their coverage and, when not null, mask
/// bytes, and returns the span from the first pixel whose value changed to just past the last.
/// Two builds of the same loop: SSE2 (every x86-64 processor) and AVX2, eight pixels at a time,
/// for processors that have it (CompositeRow picks).
TexelSpan CompositeRowSse2(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                           const RowInk& ink);
TexelSpan CompositeRowAvx2(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                           const RowInk& ink);

/// The fastest build this processor runs.
TexelSpan CompositeRow(uint8_t* pixels, const uint8_t* coverage, const uint8_t* mask, int count,
                       const RowInk& ink);

} // namespace pc
