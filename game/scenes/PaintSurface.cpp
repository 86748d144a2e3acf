/*
 * Hands a paintable's texture to a renderer's material and assembles the plane on which the two
 * meet. Both lifecycle hooks go through Bind, which does nothing until the references and the
 * texture are all there, so it can be called early or repeatedly. AddPaintPlane puts both ends and
 * the link between them on one object.
 */
#include "game/scenes/PaintSurface.h"

#include <string>

#include "engine/paint/PaintableTexture.h"
#include "engine/physics/QuadCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TuftedEffect.h"
#include "engine/scene/GameObject.h"
#include "game/scenes/GameSceneParts.h"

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
    // Bind can run twice with the same texture; the second run then leaves the material alone.
    if (target->material()->mainTexture() != source->texture()) {
        target->material()->SetMainTexture(source->texture());
    }
}

PaintableTexture* AddPaintPlane(GameObject& plane, int resolution) {
    plane.SetLayer(kPaintPlaneLayer);
    auto* paint = plane.AddComponent<PaintableTexture>();
    paint->width = resolution;
    paint->height = resolution;
    plane.AddComponent<QuadCollider>();
    auto* renderer = plane.AddComponent<MeshRenderer>();
    renderer->SetMaterial(Material::Create(std::string(TuftedEffect::kShaderName)));
    auto* surface = plane.AddComponent<PaintSurface>();
    // Both references are filled in only after AddComponent returns, so a Bind before this point
    // finds them empty and returns early.
    surface->paintable = paint;
    surface->surface = renderer;
    return paint;
}

} // namespace pc
