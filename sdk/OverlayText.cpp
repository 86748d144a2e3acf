/*
 * Adds a Text component to the rect's own game object, not to a child, and styles it before
 * returning it; rect must not be null.
 */
#include "sdk/OverlayText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pc {

Text* AddOverlayText(RectTransform* rect, std::string text, float fontSize) {
    Text* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(Color::white());
    label->SetRaycastTarget(false);
    return label;
}

} // namespace pc
