#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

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

} // namespace pc
