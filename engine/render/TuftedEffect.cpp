/*
 * Keeps a tufted copy of a material's main texture up to date. Output decides how much is stale
 * (everything, the region published since the remembered version, or nothing) and Compose shades
 * that region into the output row by row, then applies it.
 */
#include "engine/render/TuftedEffect.h"

#include <algorithm>
#include <cmath>

namespace pc {

std::shared_ptr<Texture2D> TuftedEffect::Output(const Material& material) {
    std::shared_ptr<Texture2D> yarn = material.mainTexture();
    if (!yarn) {
        output_.reset();
        yarn_.reset();
        return nullptr;
    }
    PixelRect whole{0, 0, yarn->width(), yarn->height()};
    bool sameInput = output_ && IsSameTexture(yarn_, yarn) && output_->width() == whole.width &&
                     output_->height() == whole.height;
    if (!sameInput) {
        // An output of the right size is reused for a new input, so whoever holds it keeps a
        // current texture.
        if (!output_ || output_->width() != whole.width || output_->height() != whole.height) {
            output_ = Texture2D::Create(whole.width, whole.height, TextureFormat::RGBA32, "tufted");
        }
        Compose(*yarn, PixelRegion(whole));
    } else if (yarnVersion_ != yarn->version()) {
        // Composed at version 5 with the input now at 7, this covers the Applys that made 6 and 7.
        Compose(*yarn, yarn->ChangedSince(yarnVersion_));
    }
    // Stored only after composing, because ChangedSince above needs the old version.
    yarn_ = yarn;
    yarnVersion_ = yarn->version();
    return output_;
}

void TuftedEffect::Compose(const Texture2D& yarn, const PixelRegion& region) {
    const PixelRect whole{0, 0, yarn.width(), yarn.height()};
    // Returning before Apply leaves the output's version alone, so nothing is uploaded again for
    // an unchanged picture.
    if (region.bounds().Intersect(whole).empty()) {
        return;
    }
    const int width = yarn.width();
    // Marked one by one and not as one box, so readers of the output can also follow just these
    // patches.
    for (const PixelRect& rect : region.rects()) {
        output_->EditRawData(rect);
    }
    uint8_t* out = output_->EditRawData({}).data();
    const uint8_t* in = yarn.rawData().data();
    const bool rgba = yarn.format() == TextureFormat::RGBA32;
    region.ForEachRun([&](int x, int y, int count) {
        // Cuts the run to the texture: x -2 with count 5 becomes first 0 with count 3.
        const int first = std::max(x, 0);
        count = std::min(x + count, width) - first;
        if (y < 0 || y >= whole.height || count <= 0) {
            return;
        }
        const size_t start = static_cast<size_t>(y) * width + first;
        const uint8_t* source = in + start * 4;
        // Other formats order or size their bytes differently, so the run is converted to RGBA32
        // first.
        if (!rgba) {
            row_.resize(static_cast<size_t>(count) * 4);
            for (int i = 0; i < count; ++i) {
                Color c = yarn.GetPixel(first + i, y);
                uint8_t* texel = row_.data() + static_cast<size_t>(i) * 4;
                texel[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
                texel[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
                texel[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
                texel[3] = static_cast<uint8_t>(std::lround(c.a * 255.0f));
            }
            source = row_.data();
        }
        pattern_.ShadeRow(source, out + start * 4, first, y, count);
    });
    output_->Apply();
}

} // namespace pc
