#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace pc {

/// Draws a sprite at its object, tinted by a colour, in the object's local x-y plane. Without
/// a material it uses the default sprite shader.
class SpriteRenderer : public Renderer {
public:
    /// Null draws nothing.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Multiplies the sprite's pixels; white by default.
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    /// Mirrors the sprite left to right about its pivot.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
};

} // namespace pc
