#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/paint/TexelSpan.h"

namespace pc {

class Texture2D;

/// A stamp's shape rasterised to 8-bit coverage on the texel grid, centred on one texel.
/// Row 0 is the bottom row, like textures. Each row knows the span of its non-zero texels, so
/// compositing skips the empty corners.
class DecalCoverage {
public:
    /// The span from the first non-zero texel of a row to just past its last.
    using Span = TexelSpan;

    /// A soft round shape of radii rx and ry texels: full coverage out to hardness times the
    /// radius, then a smooth fall to nothing at the radius. Hardness is clamped to [0, 1];
    /// radii below half a texel draw one texel.
    static DecalCoverage Round(float rx, float ry, float hardness);
    /// The alpha of `shape` stretched over an ellipse box of radii rx and ry texels, turned by
    /// `angleRadians` counter-clockwise, sampled bilinearly.
    static DecalCoverage FromAlpha(const Texture2D& shape, float rx, float ry, float angleRadians);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Texels from the left and bottom edges to the centre texel.
    int halfWidth() const { return width_ / 2; }
    int halfHeight() const { return height_ / 2; }
    /// One row of coverage, followed by at least kPadding zeros.
    const uint8_t* row(int y) const {
        return values_.data() + static_cast<std::size_t>(y) * stride_;
    }
    Span span(int y) const { return spans_[y]; }
    /// The longest run of full coverage (255) in one row.
    Span fullSpan(int y) const { return fullSpans_[y]; }

    /// Zeros after each row, so row loops may run on in whole groups of pixels.
    static constexpr int kPadding = 8;

private:
    DecalCoverage(int halfWidth, int halfHeight);
    void FindSpans();

    int width_ = 1;
    int height_ = 1;
    int stride_ = 1 + kPadding;
    std::vector<uint8_t> values_;
    std::vector<Span> spans_;
    std::vector<Span> fullSpans_;
};

} // namespace pc
