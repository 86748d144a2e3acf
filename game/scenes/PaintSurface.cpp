#include "game/scenes/PaintSurface.h"

#include "engine/paint/PaintableTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace pc {

void PaintSurface::OnEnable() {
    Bind();
}

// The paintable may wake after this component; by Start it has its texture.
void PaintSurface::Start() {
    Bind();
}

void PaintSurface::Bind() {
    PaintableTexture* source = paintable.Get();
    Renderer* target = surface.Get();
    if (source == nullptr || target == nullptr || !source->texture()) {
        return;
    }
    if (target->material()->mainTexture() != source->texture()) {
        target->material()->SetMainTexture(source->texture());
    }
}

} // namespace pc
