/*
 * Cuts a texture down to a clockwise sector by zeroing the alpha of the texels outside it. Output
 * checks the source texture, its version and the angle against the last call, and has Compose
 * rewrite the whole result when one of them differs. The output texture is rewritten in place
 * while the size stays the same.
 */
#include "engine/render/ProgressRingEffect.h"

#include <algorithm>
#include <cmath>

namespace pc {

std::shared_ptr<Texture2D> ProgressRingEffect::Output(const Material& material) {
    std::shared_ptr<Texture2D> source = material.mainTexture();
    if (!source) {
        output_.reset();
        return nullptr;
    }
    float angle = material.GetFloat(kAngle);
    // Keeping NaN out of angle_ also matters for the cache: NaN never equals itself, so it would
    // recompose on every call.
    angle = angle > -180.0f ? std::min(angle, 180.0f) : -180.0f; // NaN shows nothing
    bool sameSource = !source_.owner_before(source) && !source.owner_before(source_) &&
                      !source_.expired() && sourceVersion_ == source->version();
    if (!output_ || !sameSource || angle != angle_) {
        // Maps -180..180 to 0..1: an angle of -90 gives 0.25, the top right quarter.
        Compose(*source, (angle + 180.0f) / 360.0f);
        source_ = source;
        sourceVersion_ = source->version();
        angle_ = angle;
    }
    return output_;
}

void ProgressRingEffect::Compose(const Texture2D& source, float shownShare) {
    int width = source.width();
    int height = source.height();
    if (!output_ || output_->width() != width || output_->height() != height) {
        output_ = Texture2D::Create(width, height, TextureFormat::RGBA32, "progress ring");
    }
    std::span<uint8_t> out = output_->EditRawData({0, 0, width, height});
    glm::vec2 centre(width * 0.5f, height * 0.5f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec2 offset = glm::vec2(x + 0.5f, y + 0.5f) - centre;
            // Turns clockwise from straight up (v grows upward), in [0, 1).
            float turn = std::atan2(offset.x, offset.y) / (2 * Mathf::PI);
            // The left half comes out negative: an offset of (-1, 0) gives -0.25, which becomes
            // 0.75.
            if (turn < 0) {
                turn += 1;
            }
            Color p = source.GetPixel(x, y);
            // A tiny negative turn plus 1 can round to exactly 1, so a full share is tested
            // separately.
            bool shown = shownShare >= 1 || turn < shownShare;
            uint8_t* texel = out.data() + (static_cast<size_t>(y) * width + x) * 4;
            texel[0] = static_cast<uint8_t>(std::lround(p.r * 255.0f));
            texel[1] = static_cast<uint8_t>(std::lround(p.g * 255.0f));
            texel[2] = static_cast<uint8_t>(std::lround(p.b * 255.0f));
            texel[3] = shown ? static_cast<uint8_t>(std::lround(p.a * 255.0f)) : 0;
        }
    }
    output_->Apply();
}

} // namespace pc
