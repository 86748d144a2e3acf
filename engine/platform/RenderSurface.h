#pragma once

#include <memory>

#include "engine/image/Image.h"
#include "engine/platform/DrawListRenderer.h"

namespace pc {

enum class RenderBackendKind {
    /// SDL's OpenGL renderer (in a hidden window; headless under SDL's offscreen video driver).
    Accelerated,
    /// SDL's software renderer on a surface: deterministic, for tests and captures.
    Software,
};

/// A render target that is not the desktop window: draws draw lists into pixels that can be
/// read back (headless frames, screenshots, camera captures).
class RenderSurface {
public:
    /// The software renderer on a surface of that size; null (logged) when SDL cannot make one.
    /// A one-off capture leaves the textures' dirty rectangles to the screen's renderer.
    static std::unique_ptr<RenderSurface> Software(int width, int height,
                                                   DirtyRects dirtyRects = DirtyRects::Take);
    /// The accelerated renderer in a hidden window of that size. Without a display SDL's
    /// offscreen video driver is chosen (when video is not running yet). Null (logged) when it
    /// cannot be made.
    static std::unique_ptr<RenderSurface> Accelerated(int width, int height);
    /// Accelerated when it can be made, else software.
    static std::unique_ptr<RenderSurface> Headless(int width, int height);
    ~RenderSurface();
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    RenderBackendKind kind() const;
    /// Clears to `background` and draws the list, the logical screen stretched over the whole
    /// surface.
    void Draw(const DrawList& list, const Color& background = DrawListRenderer::kBackground);
    /// What the surface shows, top row first.
    Image ReadPixels() const;
    TextureCache& textures();

private:
    struct Impl;
    explicit RenderSurface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace pc
