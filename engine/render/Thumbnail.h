#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace pc {

class Sprite;
class Texture2D;

/// A copy of the picture no larger than `size` (pixels, each side apart), shrunk with a filter
/// (ScaleDown), for showing it small without holding its full-size pixels. A picture already
/// within the size is returned as it is. Null for null.
std::shared_ptr<Texture2D> Thumbnail(const std::shared_ptr<Texture2D>& texture, glm::ivec2 size);

/// As above for a sprite: its rectangle of the texture, shrunk, with its pivot, and its pixels
/// per unit and border scaled along, so it keeps its size in world units.
std::shared_ptr<Sprite> Thumbnail(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size);

} // namespace pc
