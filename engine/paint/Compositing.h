#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Math.h"
#include "engine/paint/BlendMode.h"
#include "engine/paint/DecalCoverage.h"
#include "engine/render/PixelRect.h"

namespace pc {

/// What one stamp lays down.
struct StampInk {
    /// The colour's channels as bytes; alpha blending uses red, green and blue.
    uint8_t r = 255, g = 255, b = 255;
    /// 0 to 1: the colour's alpha times opacity times pressure.
    float strength = 1.0f;
    BlendMode mode = BlendMode::AlphaBlend;
};

/// The texels of a width x height texture that a stamp of `coverage` centred on texel `centre`
/// touches; empty when it misses the texture.
PixelRect StampBounds(const DecalCoverage& coverage, glm::ivec2 centre, int width, int height);

/// Composites the stamp into RGBA32 pixels (bottom row first, width x height) over `bounds`
/// (as StampBounds gives it). Every coverage value is scaled by the alpha planes in `masks`
/// (each width x height bytes, row 0 at the bottom). Rows may be run on past `bounds` up to
/// the texture's edge over zero coverage: those pixels are rewritten with their own values.
void CompositeStamp(std::span<uint8_t> rgba, int width, const PixelRect& bounds,
                    const DecalCoverage& coverage, glm::ivec2 centre,
                    std::span<const uint8_t* const> masks, const StampInk& ink);

} // namespace pc
