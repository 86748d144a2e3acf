#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace pc {

class Button;
class Sprite;
class Transform;
class UiImage;

// Pieces the gallery's and the level's panel templates share, beside WidgetBuild's.

/// A block showing the content's sprite at `sprite` (tinted by `color`); it lets touches
/// through.
UiImage* Picture(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                 const char* sprite, const Color& color = Color::white());
/// Makes the image a button: it takes touches and shows the button's state.
Button* MakeButton(UiImage* image);
/// A picture drawn in code from a signed distance (negative inside, in pixels; edges smoothed
/// over one pixel) and the colour at each point.
std::shared_ptr<Sprite> DrawnSprite(int width, int height,
                                    const std::function<float(glm::vec2)>& distance,
                                    const std::function<Color(glm::vec2)>& color);

} // namespace pc
