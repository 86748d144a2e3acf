#include "engine/render/SpriteRenderer.h"

namespace pc {

const std::shared_ptr<Sprite>& SpriteRenderer::sprite() const {
    if (maker_) {
        // Taken out first: the maker may ask for the sprite or set a new maker itself.
        std::function<std::shared_ptr<Sprite>()> maker = std::move(maker_);
        maker_ = nullptr;
        sprite_ = maker();
    }
    return sprite_;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    maker_ = nullptr;
    sprite_ = std::move(sprite);
}

void SpriteRenderer::SetSpriteMaker(std::function<std::shared_ptr<Sprite>()> maker) {
    sprite_ = nullptr;
    maker_ = std::move(maker);
}

} // namespace pc
