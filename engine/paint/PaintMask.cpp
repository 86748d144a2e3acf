/*
 * Keeps a mask texture's alpha resampled to the size of the surface being painted, with the
 * non-zero and full spans of its rows. Being enabled puts the mask into the run's PaintSystem.
 * PaintableTexture::StampLine finds it there and asks for the plane on each line.
 */
#include "engine/paint/PaintMask.h"

#include "engine/base/CurrentInstance.h"
#include "engine/paint/PaintSystem.h"
#include "engine/paint/TextureSampling.h"
#include "engine/render/Texture2D.h"

namespace pc {

void PaintMask::SetTexture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    // The cache is keyed by raw address, and a new texture may be allocated where the old one was,
    // so the key is dropped.
    planeTexture_ = nullptr;
}

MaskPlane PaintMask::AlphaPlane(int width, int height) {
    if (!texture_) {
        return {};
    }
    if (planeTexture_ != texture_.get() || planeVersion_ != texture_->version() ||
        planeWidth_ != width || planeHeight_ != height) {
        plane_ = ResampleChannel(*texture_, width, height, 3);
        rowSpans_.resize(static_cast<size_t>(height));
        fullSpans_.resize(static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            RowExtent extent = ScanRow(plane_.data() + static_cast<size_t>(y) * width, width);
            rowSpans_[y] = extent.nonZero;
            fullSpans_[y] = extent.full;
        }
        planeTexture_ = texture_.get();
        planeVersion_ = texture_->version();
        planeWidth_ = width;
        planeHeight_ = height;
    }
    // The pointers lead into this mask's buffers and hold until the next rebuild.
    return {plane_.data(), rowSpans_.data(), fullSpans_.data()};
}

void PaintMask::OnEnable() {
    CurrentInstance<PaintSystem>::Get().Add(this);
}

void PaintMask::OnDisable() {
    CurrentInstance<PaintSystem>::Get().Remove(this);
}

} // namespace pc
