#pragma once

#include "engine/base/Asset.h"
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace pc {

/// A rectangle of a texture drawn as a flat picture. Shared by the renderers and images that
/// show it (std::shared_ptr<Sprite>).
class Sprite : public Asset {
public:
    /// A sprite of `rect` (pixels, from the texture's bottom-left corner) with its pivot at
    /// `pivot` (0 to 1 across the rectangle, (0, 0) bottom-left). `pixelsPerUnit` texture
    /// pixels make one world unit. `border` is the sprite's frame for nine-slicing, in pixels
    /// from its left, bottom, right and top edges. A null texture, a rectangle outside the
    /// texture, a non-positive pixelsPerUnit or a border that is negative or wider than the
    /// rectangle is an error and gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const glm::vec2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f,
                                          const glm::vec4& border = glm::vec4(0));

    /// Never null.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const glm::vec2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Width and height in world units.
    glm::vec2 size() const { return rect_.size() / pixelsPerUnit_; }
    /// The frame a sliced image keeps unstretched (corners) or stretches along one axis only
    /// (edges): pixels from the left, bottom, right and top edges. Zero for none.
    const glm::vec4& border() const { return border_; }

private:
    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const glm::vec2& pivot,
           float pixelsPerUnit, const glm::vec4& border)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit),
          border_(border) {}

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    glm::vec4 border_;
};

} // namespace pc
