/*
 * Supplies small building blocks for panel templates: sprite pictures, buttons, and sprites
 * rasterised from functions. DrawnSprite samples a distance and a colour function for each pixel
 * on the CPU, then uploads the result as a new texture, so every call costs a full pass and its
 * own texture.
 */
#include "game/scenes/PanelWidgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

UiImage* Picture(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                 const char* sprite, const Color& color) {
    UiImage* image = Block(name, parent, centre, size, color);
    image->SetSprite(ResourcesManager::Load<Sprite>(sprite));
    return image;
}

Button* MakeButton(UiImage* image) {
    // Needed because blocks made by Picture let touches through.
    image->SetRaycastTarget(true);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    return button;
}

std::shared_ptr<Sprite> DrawnSprite(int width, int height,
                                    const std::function<float(glm::vec2)>& distance,
                                    const std::function<Color(glm::vec2)>& color) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at the pixel's centre, so shapes are given in pixel coordinates with whole
            // numbers on pixel borders.
            glm::vec2 p{x + 0.5f, y + 0.5f};
            // A distance of -0.5 or less gives full coverage, 0 gives half, and 0.5 or more gives
            // none.
            float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            Color c = color(p);
            uint8_t* px = &image.rgba[static_cast<size_t>((y * width + x) * 4)];
            px[0] = static_cast<uint8_t>(std::lround(c.r * 255));
            px[1] = static_cast<uint8_t>(std::lround(c.g * 255));
            px[2] = static_cast<uint8_t>(std::lround(c.b * 255));
            // Coverage scales only the alpha; the colour stays unmultiplied. Components must lie
            // within 0 to 1 to fit a byte.
            px[3] = static_cast<uint8_t>(std::lround(c.a * coverage * 255));
        }
    }
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->LoadImage(image);
    return Sprite::Create(texture,
                          Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

} // namespace pc
