#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace pc {

/// Which faces of a sprite cast its drop shadow.
enum class ShadowCasting {
    Off,
    /// Only while the camera sees the sprite's front (the face toward local -z).
    On,
    /// From either face.
    TwoSided,
};

/// Draws a sprite at its object, tinted by a colour, in the object's local x-y plane. Without
/// a material it uses the default sprite shader.
class SpriteRenderer final : public Renderer {
public:
    /// Null draws nothing. A sprite left to a maker is made here, at the first ask (a draw, a
    /// capture).
    const std::shared_ptr<Sprite>& sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Leaves the sprite to `maker`, run only when the sprite is first asked for: a picture that
    /// costs to make is not made for a frame nobody draws. A later SetSprite or maker replaces it.
    void SetSpriteMaker(std::function<std::shared_ptr<Sprite>()> maker);
    /// Multiplies the sprite's pixels; white by default.
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    /// Mirrors the sprite left to right about its pivot.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    /// A casting sprite lays a soft dark copy of itself a little below and to the right, over
    /// whatever is drawn behind it; off by default.
    ShadowCasting shadowCasting() const { return shadowCasting_; }
    void SetShadowCasting(ShadowCasting casting) { shadowCasting_ = casting; }

protected:
    /// Drawn, never acting: nothing to do in the frame's passes.
    bool TakesFramePasses() const override { return false; }

private:
    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::function<std::shared_ptr<Sprite>()> maker_;
    Color color_ = Color::white();
    bool flipX_ = false;
    ShadowCasting shadowCasting_ = ShadowCasting::Off;
};

} // namespace pc
