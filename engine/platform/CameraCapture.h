#pragma once

#include "engine/render/RenderTexture.h"

namespace pc {

class Camera;
struct Color;
struct DrawList;

/// Renders a camera's view of the world into a render texture on the software renderer, so the
/// result is the same on every machine (the exhibit photograph). The textures' dirty rectangles
/// stay for the screen's renderer.
class CameraCapture {
public:
    /// Draws what `camera` sees over transparent black into `target` (the logical screen
    /// stretched over the target) and applies its texture. False (logged) when the software
    /// renderer cannot start.
    static bool RenderToTexture(const Camera& camera, RenderTexture& target);
    /// Draws `list` (logical screen coordinates, stretched over the target) over `background`
    /// into `target` and applies its texture. False (logged) when the software renderer cannot
    /// start.
    static bool DrawToTexture(const DrawList& list, RenderTexture& target, const Color& background);
};

} // namespace pc
