#include "game/economy/MultipleLinkButton.h"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiImage.h"

namespace pc {

namespace {

bool IsCentred(TextAnchor anchor) {
    return anchor == TextAnchor::UpperCenter || anchor == TextAnchor::MiddleCenter ||
           anchor == TextAnchor::LowerCenter;
}

bool IsRight(TextAnchor anchor) {
    return anchor == TextAnchor::UpperRight || anchor == TextAnchor::MiddleRight ||
           anchor == TextAnchor::LowerRight;
}

} // namespace

void MultipleLinkButton::Start() {
    Text* text = gameObject()->GetComponent<Text>();
    _text = text;
    if (text != nullptr) {
        text->SetRaycastTarget(true); // the text is what a finger presses
    }
    auto* button = gameObject()->AddComponent<Button>();
    _button = button;
    button->onClick().AddListener(Ref<Object>(this), [this] {
        if (_clickEvent) {
            _clickEvent();
        }
    });
}

TextLayout MultipleLinkButton::Layout() const {
    const Text* text = _text.Get();
    if (text == nullptr) {
        return {};
    }
    glm::vec2 size = text->rectTransform() ? text->rectTransform()->rect().size() : glm::vec2(0);
    return LayoutText(text->text(), text->fontSize(), text->alignment(), size);
}

void MultipleLinkButton::Update() {
    TextLayout layout = Layout();
    if (!layout.lines.empty() && !_isInitUnderline) {
        _isInitUnderline = true;
        _curCharacterCount = layout.characterCount();
        CreateUnderLines(GetUnderlinePropertys());
    } else if (_isInitUnderline && layout.characterCount() != _curCharacterCount) {
        _curCharacterCount = layout.characterCount();
        CreateUnderLines(GetUnderlinePropertys());
    }
    bool pressed = _button && _button->pressed();
    if (pressed != _dimmed) {
        _dimmed = pressed;
        ScaleAlpha(pressed ? kPressedAlpha : 1.0f / kPressedAlpha);
    }
}

std::vector<UnderlineProperty> MultipleLinkButton::GetUnderlinePropertys() const {
    std::vector<UnderlineProperty> properties;
    const Text* text = _text.Get();
    if (text == nullptr) {
        return properties;
    }
    TextLayout layout = Layout();
    int height = std::max(1, static_cast<int>(text->fontSize()) / 10);
    for (const TextLine& line : layout.lines) {
        glm::vec2 cursor = layout.cursors[line.startCharIdx];
        properties.push_back({text->color(),
                              {cursor.x, cursor.y - line.height, 0},
                              GetWidth(line.startCharIdx, layout.cursors),
                              static_cast<float>(height),
                              GetTextAnchorPivot(text->alignment())});
    }
    return properties;
}

float MultipleLinkButton::GetWidth(int idx, const std::vector<glm::vec2>& cursors) {
    int count = static_cast<int>(cursors.size());
    if (idx < 0 || idx >= count) {
        return 0;
    }
    float start = cursors[idx].x;
    float width = 0;
    for (int j = idx; j < count - 1; ++j) {
        if (cursors[j].x > cursors[j + 1].x) {
            width = cursors[j].x - start;
            break;
        }
        if (j + 1 == count - 1) {
            width = cursors[j + 1].x - start;
        }
    }
    return width;
}

glm::vec2 MultipleLinkButton::GetTextAnchorPivot(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft:
        return {0, 1};
    case TextAnchor::UpperCenter:
        return {0.5f, 1};
    case TextAnchor::UpperRight:
        return {1, 1};
    case TextAnchor::MiddleLeft:
        return {0, 0.5f};
    case TextAnchor::MiddleCenter:
        return {0.5f, 0.5f};
    case TextAnchor::MiddleRight:
        return {1, 0.5f};
    case TextAnchor::LowerLeft:
        return {0, 0};
    case TextAnchor::LowerCenter:
        return {0.5f, 0};
    case TextAnchor::LowerRight:
        return {1, 0};
    }
    return {0, 0};
}

void MultipleLinkButton::CreateUnderLines(const std::vector<UnderlineProperty>& list) {
    Transform* own = transform();
    for (int i = own->childCount() - 1; i >= 0; --i) {
        GameObject::Destroy(own->GetChild(i)->gameObject());
    }
    _lines.clear();
    const Text* text = _text.Get();
    TextAnchor alignment = text != nullptr ? text->alignment() : TextAnchor::UpperLeft;
    for (size_t i = 0; i < list.size(); ++i) {
        const UnderlineProperty& line = list[i];
        RectTransform* rect = RectTransform::Create("underline" + std::to_string(i), own);
        auto* image = rect->gameObject()->AddComponent<UiImage>();
        image->SetRaycastTarget(false);
        _lines.emplace_back(image);
        rect->SetPivot(line._privot);
        int width = std::max(1, static_cast<int>(line._width));
        int height = std::max(1, static_cast<int>(line._height));
        auto texture = Texture2D::Create(width, height, TextureFormat::ARGB32);
        std::vector<Color> pixels(static_cast<size_t>(width) * height, line._color);
        texture->SetPixels(pixels);
        texture->Apply();
        image->SetSprite(Sprite::Create(
            texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), {0, 0}));
        rect->SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
        float x = IsCentred(alignment) ? 0.0f
                  : IsRight(alignment) ? line._position.x + line._width
                                       : line._position.x;
        rect->SetAnchoredPosition({x, line._position.y});
    }
}

void MultipleLinkButton::ScaleAlpha(float factor) {
    for (const Ref<UiImage>& line : _lines) {
        UiImage* image = line.Get();
        if (image == nullptr || !image->sprite()) {
            continue;
        }
        Texture2D& texture = *image->sprite()->texture();
        std::vector<Color> pixels = texture.GetPixels();
        for (Color& pixel : pixels) {
            pixel.a = std::clamp(pixel.a * factor, 0.0f, 1.0f);
        }
        texture.SetPixels(pixels);
        texture.Apply();
    }
}

} // namespace pc
