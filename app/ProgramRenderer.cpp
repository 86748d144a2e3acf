/*
 * Fills one draw list with the world seen by the main camera and then the canvas, and turns that
 * list into a PNG on request. The render-step hook and the screenshot path share the list and the
 * fill routine. A screenshot therefore reuses a list the hook keeps filled, and fills it itself
 * otherwise.
 */
#include "app/ProgramRenderer.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/LogicalScreen.h"
#include "engine/runtime/Engine.h"

namespace pc {

ProgramRenderer::ProgramRenderer(Engine& engine) {
    engine.AddFrameHook(FrameHook::Render, [this] {
        if (fillEveryFrame_) {
            RenderFrame();
        }
    });
}

void ProgramRenderer::RenderFrame() {
    frame_.Clear();
    if (const Camera* camera = Camera::main()) {
        world_.Render(*camera, frame_);
    }
    Engine::Current().ui().Draw(frame_);
}

bool ProgramRenderer::WriteScreenshot(const std::string& path) {
    if (!screenshotSurface_) {
        screenshotSurface_ = RenderSurface::Headless(static_cast<int>(LogicalScreen::kWidth),
                                                     static_cast<int>(LogicalScreen::kHeight));
        if (!screenshotSurface_) {
            Log::Error("The screenshot '{}' cannot be drawn", path);
            return false;
        }
    }
    if (!fillEveryFrame_) {
        RenderFrame();
    }
    screenshotSurface_->Draw(frame_);
    std::vector<uint8_t> png = Png::Encode(screenshotSurface_->ReadPixels());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Writing zero bytes leaves the stream good, so an empty encoding needs its own test.
    if (png.empty() || !out) {
        Log::Error("The screenshot cannot be written to '{}'", path);
        return false;
    }
    return true;
}

} // namespace pc
