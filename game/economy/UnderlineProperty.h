#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace pc {

/// The look of one underline of a link text: its colour, where it starts (x, y in the text's
/// rectangle, from its centre), its size in canvas units and its pivot.
struct UnderlineProperty {
    Color _color;
    glm::vec3 _position{0};
    float _width = 0;
    float _height = 0;
    glm::vec2 _privot{0};
};

} // namespace pc
