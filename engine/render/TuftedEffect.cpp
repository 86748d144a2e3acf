#include "engine/render/TuftedEffect.h"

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
        if (!output_ || output_->width() != whole.width || output_->height() != whole.height) {
            output_ = Texture2D::Create(whole.width, whole.height, TextureFormat::RGBA32, "tufted");
        }
        Compose(*yarn, whole);
    } else if (yarnVersion_ != yarn->version()) {
        Compose(*yarn, yarn->ChangedSince(yarnVersion_));
    }
    yarn_ = yarn;
    yarnVersion_ = yarn->version();
    return output_;
}

void TuftedEffect::Compose(const Texture2D& yarn, const PixelRect& region) {
    PixelRect area = region.Intersect({0, 0, yarn.width(), yarn.height()});
    if (area.empty()) {
        return;
    }
    int width = yarn.width();
    uint8_t* out = output_->EditRawData(area).data();
    const uint8_t* in = yarn.rawData().data();
    bool rgba = yarn.format() == TextureFormat::RGBA32;
    if (!rgba) {
        row_.resize(static_cast<size_t>(area.width) * 4);
    }
    for (int y = area.y; y < area.yMax(); ++y) {
        size_t first = static_cast<size_t>(y) * width + area.x;
        const uint8_t* source = row_.data();
        if (rgba) {
            source = in + first * 4;
        } else {
            for (int x = 0; x < area.width; ++x) {
                Color c = yarn.GetPixel(area.x + x, y);
                uint8_t* texel = row_.data() + static_cast<size_t>(x) * 4;
                texel[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
                texel[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
                texel[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
                texel[3] = static_cast<uint8_t>(std::lround(c.a * 255.0f));
            }
        }
        pattern_.ShadeRow(source, out + first * 4, area.x, y, area.width);
    }
    output_->Apply();
}

} // namespace pc
