#pragma once

#include <memory>
#include <string>

#include "engine/platform/RenderSurface.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldRenderer.h"

namespace pc {

class Engine;

/// The program's renderer. At the frame's render step it fills the frame's draw list: the world
/// through the main camera (nothing when there is none). The window shows that list; headless
/// runs draw it only when a screenshot is asked for, on the offscreen renderer (or the software
/// one when the offscreen one cannot start).
class ProgramRenderer {
public:
    /// Takes the engine's render step; the renderer must outlive the engine's frames.
    explicit ProgramRenderer(Engine& engine);
    ProgramRenderer(const ProgramRenderer&) = delete;
    ProgramRenderer& operator=(const ProgramRenderer&) = delete;

    /// The last frame's draw list.
    const DrawList& frame() const { return frame_; }
    /// Writes the last frame as a PNG of the logical screen's size; false (logged) when it
    /// cannot be drawn or written.
    bool WriteScreenshot(const std::string& path);

private:
    void RenderFrame();

    WorldRenderer world_;
    DrawList frame_;
    /// Made at the first screenshot.
    std::unique_ptr<RenderSurface> screenshotSurface_;
};

} // namespace pc
