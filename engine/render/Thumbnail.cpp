/*
 * Shrinks a texture, or the part of one that a sprite shows, into a small RGBA32 texture of its
 * own. Both forms hand back the shared original when it already fits. Otherwise the pixels become
 * an image, ScaleDown shrinks it and FromImage makes the new texture. The sprite form crops its
 * rectangle out first and then adapts the measures that count in pixels.
 */
#include "engine/render/Thumbnail.h"

#include <algorithm>
#include <cstring>

#include "engine/image/ImageScale.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace pc {

namespace {

bool Within(int width, int height, glm::ivec2 size) {
    return width <= size.x && height <= size.y;
}

/// The pixels of `rect` (from the texture's bottom-left corner), top row first.
Image Crop(const Texture2D& texture, const Rect& rect) {
    Image whole = texture.ToImage();
    int left = static_cast<int>(rect.x);
    int width = static_cast<int>(rect.width);
    int height = static_cast<int>(rect.height);
    if (left == 0 && width == whole.width && height == whole.height) {
        return whole;
    }
    // The rectangle counts rows from the bottom, the image from the top: in a 100 high texture, y
    // 10 and height 30 give top 60, so rows 60 to 89 are copied.
    int top = whole.height - static_cast<int>(rect.y) - height;
    Image part{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int row = 0; row < height; ++row) {
        const uint8_t* from =
            whole.rgba.data() + (static_cast<size_t>(top + row) * whole.width + left) * 4;
        std::memcpy(part.rgba.data() + static_cast<size_t>(row) * width * 4, from,
                    static_cast<size_t>(width) * 4);
    }
    return part;
}

} // namespace

std::shared_ptr<Texture2D> Thumbnail(const std::shared_ptr<Texture2D>& texture, glm::ivec2 size) {
    if (!texture || Within(texture->width(), texture->height(), size)) {
        return texture;
    }
    return Texture2D::FromImage(ScaleDown(texture->ToImage(), size.x, size.y),
                                TextureFormat::RGBA32, texture->name());
}

std::shared_ptr<Sprite> Thumbnail(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size) {
    if (!sprite) {
        return nullptr;
    }
    const Rect& rect = sprite->rect();
    if (Within(static_cast<int>(rect.width), static_cast<int>(rect.height), size)) {
        return sprite;
    }
    Image small = ScaleDown(Crop(*sprite->texture(), rect), size.x, size.y);
    // Taken from the width that came out: 200 pixels shrunk to 50 give 0.25, so 100 pixels per
    // unit become 25 and the sprite stays 2 units wide.
    float scale = rect.width > 0 ? small.width / rect.width : 1.0f;
    // Read before the image is moved from below.
    glm::vec2 smallSize(small.width, small.height);
    auto texture =
        Texture2D::FromImage(std::move(small), TextureFormat::RGBA32, sprite->texture()->name());
    // Each border is held to half the small picture's side, so opposite borders cannot overlap.
    return Sprite::Create(
        std::move(texture), Rect(0, 0, smallSize.x, smallSize.y), sprite->pivot(),
        sprite->pixelsPerUnit() * scale,
        glm::min(sprite->border() * scale, glm::vec4(smallSize, smallSize) / 2.0f));
}

} // namespace pc
