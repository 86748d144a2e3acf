#include "engine/platform/CameraCapture.h"

#include "engine/platform/RenderSurface.h"
#include "engine/render/WorldRenderer.h"

namespace pc {

bool CameraCapture::RenderToTexture(const Camera& camera, RenderTexture& target) {
    std::unique_ptr<RenderSurface> surface =
        RenderSurface::Software(target.width(), target.height(), DirtyRects::Leave);
    if (!surface) {
        return false;
    }
    DrawList list;
    WorldRenderer().Render(camera, list);
    surface->Draw(list, Color::clear());
    target.texture()->LoadImage(surface->ReadPixels());
    return true;
}

} // namespace pc
