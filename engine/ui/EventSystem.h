#pragma once

#include "engine/math/Math.h"

namespace pc {

class Graphic;

/// The running engine's widget input (UiSystem), in the shape game code expects.
class EventSystem {
public:
    /// Whether the first touch is over a widget that receives touches; false with no touch or
    /// no engine running.
    static bool IsPointerOverUi();
    /// Whether the finger with this id is over a widget that receives touches.
    static bool IsPointerOverGameObject(int fingerId);
    /// The widget a touch at the screen point would hit, or nullptr.
    static Graphic* Raycast(const glm::vec2& screenPoint);
};

} // namespace pc
