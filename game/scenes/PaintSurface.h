#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class GameObject;
class PaintableTexture;
class Renderer;

/// Shows a paintable texture on a renderer: the texture exists only once the paintable is
/// active, so it is handed to the renderer's material then.
class PaintSurface : public Component {
public:
    Ref<PaintableTexture> paintable;
    Ref<Renderer> surface;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Bind();
};

/// Makes `plane` (a unit quad placed over a rug) the rug's paint plane: on the paint plane's
/// layer, a square paintable of `resolution` texels, its collider, and a renderer that shows
/// the paint as tufted pile.
PaintableTexture* AddPaintPlane(GameObject& plane, int resolution);

} // namespace pc
