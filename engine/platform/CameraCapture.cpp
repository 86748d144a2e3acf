/*
 * Draws a list on a temporary software surface of the target's size, then loads the pixels read
 * back into the target's texture. The camera path first has WorldRenderer fill the list.
 */
#include "engine/platform/CameraCapture.h"

#include "engine/platform/RenderSurface.h"
#include "engine/render/WorldRenderer.h"

namespace pc {

bool CameraCapture::RenderToTexture(const Camera& camera, RenderTexture& target) {
    DrawList list;
    WorldRenderer().Render(camera, list);
    return DrawToTexture(list, target, Color::clear());
}

bool CameraCapture::DrawToTexture(const DrawList& list, RenderTexture& target,
                                  const Color& background) {
    std::unique_ptr<RenderSurface> surface =
        RenderSurface::Software(target.width(), target.height(), DirtyRects::Leave);
    // Returning here leaves the target's texture as it was.
    if (!surface) {
        return false;
    }
    surface->Draw(list, background);
    target.texture()->LoadImage(surface->ReadPixels());
    return true;
}

} // namespace pc
