#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace pc {

/// A target that cameras draw into on the CPU: an RGBA 8-bit colour buffer of a fixed size.
/// Shared like textures (std::shared_ptr<RenderTexture>).
class RenderTexture {
public:
    /// A target cleared to transparent black; negative sizes count as 0 (with an error line).
    RenderTexture(int width, int height, std::string name = {});
    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = {});

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const std::string& name() const { return texture_->name(); }
    /// The colour buffer (RGBA32, bottom row first): what a camera writes and what a material
    /// samples when it is given this target. Never null.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// Fills every pixel with the colour and applies.
    void Clear(const Color& color);

    /// The running engine's active render target: where a camera render writes and what
    /// Texture2D::ReadPixels reads. Null when none is set.
    static std::shared_ptr<RenderTexture> active();
    /// Makes `target` the active render target; null clears it.
    static void SetActive(std::shared_ptr<RenderTexture> target);

private:
    std::shared_ptr<Texture2D> texture_;
};

} // namespace pc
