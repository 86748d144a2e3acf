#include "engine/render/Sprite.h"

#include "engine/base/Log.h"

namespace pc {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const glm::vec2& pivot, float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite.Create: the texture is null");
        return nullptr;
    }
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
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

} // namespace pc
