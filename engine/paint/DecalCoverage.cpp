/*
 * Rasterises a stamp's shape into rows of coverage bytes, either from a distance formula or from a
 * texture's alpha. Both ways start from a table the constructor has filled with zeros, so texels
 * left unwritten and the padding after each row count as empty. FindSpans has to run last, because
 * it derives each row's spans from the finished bytes and later changes to them would not be
 * noticed.
 */
#include "engine/paint/DecalCoverage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace pc {

namespace {

uint8_t ToCoverage(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Sizes are odd so that one texel is the exact centre: a half width of 3 gives 7 texels and a
// stride of 15. Each initialiser uses members set before it, so their order of declaration
// matters.
DecalCoverage::DecalCoverage(int halfWidth, int halfHeight)
    : width_(2 * halfWidth + 1), height_(2 * halfHeight + 1), stride_(width_ + kPadding),
      values_(static_cast<size_t>(stride_) * height_), spans_(height_), fullSpans_(height_) {}

DecalCoverage DecalCoverage::Round(float rx, float ry, float hardness) {
    // One radius below half a texel is enough to give the dot, however large the other is. The
    // negated tests also catch NaN, and nothing below divides by a tiny radius.
    if (!(rx >= 0.5f) || !(ry >= 0.5f)) {
        DecalCoverage dot(0, 0);
        dot.values_[0] = 255;
        dot.FindSpans();
        return dot;
    }
    hardness = std::clamp(hardness, 0.0f, 1.0f);
    // Rounding up keeps the whole shape inside: radius 2.5 gives a half width of 3, and the texels
    // at offset 3 stay zero.
    DecalCoverage coverage(static_cast<int>(std::ceil(rx)), static_cast<int>(std::ceil(ry)));
    int hx = coverage.halfWidth();
    int hy = coverage.halfHeight();
    float softWidth = 1.0f - hardness;
    // The shape is symmetric about the centre texel in both axes (the offsets from it only
    // change sign), so one quarter is worked out and mirrored into the others.
    for (int y = hy; y < coverage.height_; ++y) {
        float ny = static_cast<float>(y - hy) / ry;
        uint8_t* out = coverage.values_.data() + static_cast<size_t>(y) * coverage.stride_;
        uint8_t* mirrored =
            coverage.values_.data() + static_cast<size_t>(2 * hy - y) * coverage.stride_;
        for (int x = hx; x < coverage.width_; ++x) {
            float nx = static_cast<float>(x - hx) / rx;
            float distance = std::sqrt(nx * nx + ny * ny);
            if (distance >= 1.0f) {
                break; // the rest of the row lies further out, and stays at zero
            }
            float value;
            // Hardness 1 leaves no soft edge, so this test also keeps the division below from
            // dividing by zero.
            if (softWidth <= 0.0f || distance <= hardness) {
                value = 1.0f;
            } else {
                // t falls from 1 at the hard core to 0 at the rim. With hardness 0.5 and distance
                // 0.75, t is 0.5, the value is 0.5 and the byte is 128.
                float t = (1.0f - distance) / softWidth;
                value = t * t * (3.0f - 2.0f * t);
            }
            uint8_t byte = ToCoverage(value);
            out[x] = byte;
            // On the centre row or column the mirrored positions coincide, and the same byte is
            // simply written again.
            out[2 * hx - x] = byte;
            mirrored[x] = byte;
            mirrored[2 * hx - x] = byte;
        }
    }
    coverage.FindSpans();
    return coverage;
}

DecalCoverage DecalCoverage::FromAlpha(const Texture2D& shape, float rx, float ry,
                                       float angleRadians) {
    rx = std::max(rx, 0.5f);
    ry = std::max(ry, 0.5f);
    float cosAngle = std::cos(angleRadians);
    float sinAngle = std::sin(angleRadians);
    // Half the size of the upright box around the turned one: a quarter turn swaps the radii, and
    // radii of 10 turned by 45 degrees need 14.14, so 15 texels.
    int hx = static_cast<int>(std::ceil(std::abs(cosAngle) * rx + std::abs(sinAngle) * ry));
    int hy = static_cast<int>(std::ceil(std::abs(sinAngle) * rx + std::abs(cosAngle) * ry));
    DecalCoverage coverage(hx, hy);
    for (int y = 0; y < coverage.height_; ++y) {
        uint8_t* out = coverage.values_.data() + static_cast<size_t>(y) * coverage.stride_;
        for (int x = 0; x < coverage.width_; ++x) {
            float dx = static_cast<float>(x - hx);
            float dy = static_cast<float>(y - hy);
            // Into the shape's own axes: turn back by the angle.
            float u = (cosAngle * dx + sinAngle * dy) / (2.0f * rx) + 0.5f;
            float v = (-sinAngle * dx + cosAngle * dy) / (2.0f * ry) + 0.5f;
            // Corners of the upright box that fall outside the turned shape are set to zero
            // without sampling, so the texture's edge alpha cannot spread into them.
            bool inside = u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
            out[x] = inside ? ToCoverage(shape.GetPixelBilinear(u, v).a) : 0;
        }
    }
    coverage.FindSpans();
    return coverage;
}

void DecalCoverage::FindSpans() {
    for (int y = 0; y < height_; ++y) {
        // Only the real width is scanned, so spans do not reach into the padding.
        RowExtent extent = ScanRow(row(y), width_);
        spans_[y] = extent.nonZero;
        fullSpans_[y] = extent.full;
    }
}

} // namespace pc
