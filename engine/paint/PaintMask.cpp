#include "engine/paint/PaintMask.h"

#include "engine/base/CurrentInstance.h"
#include "engine/paint/PaintSystem.h"
#include "engine/paint/TextureSampling.h"
#include "engine/render/Texture2D.h"

namespace pc {

void PaintMask::SetTexture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    planeTexture_ = nullptr;
}

const uint8_t* PaintMask::AlphaPlane(int width, int height) {
    if (!texture_) {
        return nullptr;
    }
    if (planeTexture_ != texture_.get() || planeVersion_ != texture_->version() ||
        planeWidth_ != width || planeHeight_ != height) {
        plane_ = ResampleChannel(*texture_, width, height, 3);
        planeTexture_ = texture_.get();
        planeVersion_ = texture_->version();
        planeWidth_ = width;
        planeHeight_ = height;
    }
    return plane_.data();
}

void PaintMask::OnEnable() {
    CurrentInstance<PaintSystem>::Get().Add(this);
}

void PaintMask::OnDisable() {
    CurrentInstance<PaintSystem>::Get().Remove(this);
}

} // namespace pc
