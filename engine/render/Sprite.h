#pragma once

#include "engine/assets/Asset.h"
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
    /// pixels make one world unit. A null texture, a rectangle outside the texture or a
    /// non-positive pixelsPerUnit is an error and gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const glm::vec2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    /// Never null.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const glm::vec2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Width and height in world units.
    glm::vec2 size() const { return rect_.size() / pixelsPerUnit_; }

private:
    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const glm::vec2& pivot,
           float pixelsPerUnit)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
};

} // namespace pc
