#include "engine/render/GrassEffect.h"

#include <algorithm>

namespace pc {

std::shared_ptr<Texture2D> GrassEffect::Output(const Material& material) {
    std::shared_ptr<Texture2D> pile = material.mainTexture();
    std::shared_ptr<Texture2D> mask = material.GetTexture(kMaskTexture);
    if (!pile || !mask) {
        output_.reset();
        return pile;
    }
    bool unchanged = output_ && IsSameTexture(pile_, pile) && IsSameTexture(mask_, mask) &&
                     pileVersion_ == pile->version() && maskVersion_ == mask->version();
    if (!unchanged) {
        Compose(*pile, *mask);
        pile_ = pile;
        mask_ = mask;
        pileVersion_ = pile->version();
        maskVersion_ = mask->version();
    }
    return output_;
}

void GrassEffect::Compose(const Texture2D& pile, const Texture2D& mask) {
    int width = pile.width();
    int height = pile.height();
    if (!output_ || output_->width() != width || output_->height() != height) {
        output_ = Texture2D::Create(width, height, TextureFormat::RGBA32, "grass");
    }
    std::span<uint8_t> out = output_->EditRawData({0, 0, width, height});
    // Mask coverage per mask pixel, in 0..255.
    std::vector<uint8_t> coverage(static_cast<size_t>(mask.width()) * mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            Color m = mask.GetPixel(x, y);
            coverage[static_cast<size_t>(y) * mask.width() + x] =
                static_cast<uint8_t>(std::lround(std::clamp(m.r * m.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    for (int y = 0; y < height; ++y) {
        int maskY = std::min(mask.height() - 1, y * mask.height() / std::max(1, height));
        for (int x = 0; x < width; ++x) {
            int maskX = std::min(mask.width() - 1, x * mask.width() / std::max(1, width));
            Color p = pile.GetPixel(x, y);
            int cover = coverage[static_cast<size_t>(maskY) * mask.width() + maskX];
            uint8_t* texel = out.data() + (static_cast<size_t>(y) * width + x) * 4;
            texel[0] = static_cast<uint8_t>(std::lround(p.r * 255.0f));
            texel[1] = static_cast<uint8_t>(std::lround(p.g * 255.0f));
            texel[2] = static_cast<uint8_t>(std::lround(p.b * 255.0f));
            texel[3] = static_cast<uint8_t>((std::lround(p.a * 255.0f) * cover + 127) / 255);
        }
    }
    output_->Apply();
}

} // namespace pc
