#pragma once

#include <memory>
#include <string>

#include "engine/render/DrawList.h"

namespace pc {

/// The desktop window: a resizable portrait window that shows each frame's draw list
/// letterboxed. Everything SDL stays behind this class.
class Window {
public:
    /// True when a window can be shown: a display is present and SDL's video driver is not one
    /// of the headless ones.
    static bool DisplayAvailable();
    /// Opens the window, or returns nullptr with a log line when it cannot be opened.
    static std::unique_ptr<Window> Open(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles the pending window events and hands mouse, touch and key events to the input
    /// (as DesktopTouches describes); false once the player has asked to quit (closing the
    /// window or pressing Escape).
    bool PumpEvents();
    /// Draws the frame onto the logical screen's place in the window (bars around it) and shows
    /// it.
    void Present(const DrawList& frame);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace pc
