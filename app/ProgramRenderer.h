#pragma once

#include <memory>
#include <string>

#include "engine/platform/RenderSurface.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldRenderer.h"

namespace pc {

class Engine;

/// The program's renderer. The frame's draw list is the world through the main camera (nothing
/// when there is none) under the canvas. A window shows it every frame, so then it is filled at
/// every frame's render step; otherwise it is filled only when a screenshot asks for the frame,
/// so a headless run projects, composes shader effects and draws nothing in between. Screenshots
/// are drawn on the offscreen renderer (or the software one when the offscreen one cannot start).
class ProgramRenderer {
public:
    /// Takes the engine's render step; the renderer must outlive the engine's frames.
    explicit ProgramRenderer(Engine& engine);
    ProgramRenderer(const ProgramRenderer&) = delete;
    ProgramRenderer& operator=(const ProgramRenderer&) = delete;

    /// From now on fills the draw list at every frame's render step (for a window).
    void FillEveryFrame() { fillEveryFrame_ = true; }
    /// The last frame's draw list; empty unless it is filled every frame.
    const DrawList& frame() const { return frame_; }
    /// Writes the last frame (the world and canvas as they stand between frames) as a PNG of the
    /// logical screen's size; false (logged) when it cannot be drawn or written.
    bool WriteScreenshot(const std::string& path);

private:
    void RenderFrame();

    WorldRenderer world_;
    DrawList frame_;
    bool fillEveryFrame_ = false;
    /// Made at the first screenshot.
    std::unique_ptr<RenderSurface> screenshotSurface_;
};

} // namespace pc
