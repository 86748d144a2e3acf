#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Math.h"
#include "engine/paint/BlendMode.h"
#include "engine/paint/DecalCoverage.h"
#include "engine/paint/RowSpans.h"
#include "engine/paint/TexelSpan.h"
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

/// A mask's alpha over the texture it confines (width x height bytes, row 0 at the bottom) and,
/// per row, the span outside which the alpha is zero and the longest run of full alpha (255).
struct MaskPlane {
    const uint8_t* alpha = nullptr;
    const TexelSpan* rows = nullptr;
    const TexelSpan* fullRows = nullptr;
};

/// The texels of a width x height texture that a stamp of `coverage` centred on texel `centre`
/// touches; empty when it misses the texture.
PixelRect StampBounds(const DecalCoverage& coverage, glm::ivec2 centre, int width, int height);

/// Composites the stamp into RGBA32 pixels (bottom row first, width x height) over `bounds`
/// (as StampBounds gives it) and sets `changed` to the texels whose values it changed, row by
/// row. Every coverage value is scaled by the alpha of the planes in `masks`; texels where a
/// mask is zero are not visited.
///
/// `settled` holds, for each row of the texture, a span of texels known to hold what this
/// stamp's ink gives at full weight (the solid colour, or no alpha when lowering): a stamp of
/// that ink leaves them as they are at any weight, so they are not visited either. A stamp at
/// full strength adds the texels it gives full weight to them (a row keeps one span: both where
/// they meet, else the longer).
///
/// Rows may be run on up to the texture's edge over texels they leave as they are: those pixels
/// are rewritten with their own values.
void CompositeStamp(std::span<uint8_t> rgba, int width, const PixelRect& bounds,
                    const DecalCoverage& coverage, glm::ivec2 centre,
                    std::span<const MaskPlane> masks, const StampInk& ink,
                    std::span<TexelSpan> settled, RowSpans& changed);

} // namespace pc
