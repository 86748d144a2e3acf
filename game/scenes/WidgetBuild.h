#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace pc {

class RectTransform;
class Text;
class Transform;
class UiImage;

// Helpers for laying out scene and template widgets in code, in canvas units measured from the
// parent's bottom-left corner.

/// A widget that fills its parent.
RectTransform* Stretched(const char* name, Transform* parent);
/// A fixed-size widget centred at `centre`.
RectTransform* Placed(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size);
/// A plain coloured block that lets touches through.
UiImage* Block(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
               const Color& color);
/// A rounded panel of the content's sprite at `sprite` (one of the panel backgrounds), drawn
/// nine-sliced so its corners keep their shape at any size; it lets touches through. A plain
/// rectangle of the colour when the sprite is missing.
UiImage* RoundedPanel(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                      const char* sprite, const Color& color = Color::white());
/// A centred text that lets touches through.
Text* Label(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size, const char* text,
            float fontSize, const Color& color);

} // namespace pc
