/*
 * Builds canvas widgets in layers: `Placed` makes a fixed-size rectangle, `Block` and `Label` add
 * an image or a text to its object, and `RoundedPanel` starts from a `Block` and gives it art. The
 * last three return the added component, whose game object also carries the rectangle.
 */
#include "game/scenes/WidgetBuild.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"

namespace pc {

RectTransform* Stretched(const char* name, Transform* parent) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->Stretch();
    return rect;
}

RectTransform* Placed(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    // With the anchor at the parent's corner and the pivot at the widget's middle, centre (100,
    // 50) and size (40, 20) cover x 80 to 120 and y 40 to 60.
    rect->Place({0, 0}, centre, size);
    rect->SetPivot({0.5f, 0.5f});
    return rect;
}

UiImage* Block(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
               const Color& color) {
    UiImage* image = Placed(name, parent, centre, size)->gameObject()->AddComponent<UiImage>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

UiImage* RoundedPanel(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                      const char* sprite, const Color& color) {
    UiImage* image = Block(name, parent, centre, size, color);
    if (std::shared_ptr<Sprite> art = ResourcesManager::Load<Sprite>(sprite)) {
        // A new sprite is made on the same texture because slicing needs a border; the single
        // value fills all four sides.
        image->SetSprite(Sprite::Create(art->texture(), art->rect(), art->pivot(),
                                        art->pixelsPerUnit(),
                                        glm::vec4(static_cast<float>(ContentPaths::kPanelBorder))));
        image->SetType(UiImage::Type::Sliced);
    }
    return image;
}

Text* Label(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size, const char* text,
            float fontSize, const Color& color) {
    Text* label = Placed(name, parent, centre, size)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

} // namespace pc
