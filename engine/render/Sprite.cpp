/*
 * Builds a sprite only after its inputs pass a chain of checks, so a Sprite made here has a
 * texture, a rectangle inside it, a positive scale and a border that fits. The first failed check
 * logs its reason and ends the call with null.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"

namespace pc {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const glm::vec2& pivot, float pixelsPerUnit,
                                       const glm::vec4& border) {
    // Comes first because the later checks and their messages read the texture.
    if (!texture) {
        Log::Error("Sprite.Create: the texture is null");
        return nullptr;
    }
    // Written as a negated whole so that a NaN, which fails every comparison, is refused too. An
    // empty rectangle passes.
    if (!(rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
          rect.xMax() <= texture->width() && rect.yMax() <= texture->height())) {
        Log::Error("Sprite.Create: rectangle ({}, {}, {}, {}) is not inside the {} x {} texture "
                   "'{}'",
                   rect.x, rect.y, rect.width, rect.height, texture->width(), texture->height(),
                   texture->name());
        return nullptr;
    }
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Sprite.Create: pixelsPerUnit {} must be positive", pixelsPerUnit);
        return nullptr;
    }
    // Opposite borders are summed: left 60 and right 50 need 110 pixels and are refused on a
    // rectangle 100 wide.
    if (!(glm::all(glm::greaterThanEqual(border, glm::vec4(0))) &&
          border.x + border.z <= rect.width && border.y + border.w <= rect.height)) {
        Log::Error("Sprite.Create: border ({}, {}, {}, {}) does not fit the {} x {} rectangle of "
                   "'{}'",
                   border.x, border.y, border.z, border.w, rect.width, rect.height,
                   texture->name());
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(texture), rect, pivot, pixelsPerUnit, border));
}

} // namespace pc
