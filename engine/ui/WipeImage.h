#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace pc {

class Material;

/// A cover over the widget's rectangle with a round hole in its middle: the material's
/// "_NearClip" opens it, from 0 (all covered) to 1 (the hole past the corners: nothing drawn).
/// The hole's edge carries a band of `rimColor`. Drawn as plain triangles, so a full-screen wipe
/// costs no texture.
class WipeImage : public Graphic {
public:
    static constexpr std::string_view kNearClip = "_NearClip";

    /// Null: nothing is drawn.
    std::shared_ptr<Material> material;
    Color rimColor = Color::white();
    /// The rim's width as a share of the rectangle's half diagonal.
    float rimWidth = 0.04f;

    void AddTo(DrawList& list, const WidgetNode& node) const override;
};

} // namespace pc
