#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace pc {

/// Where the point of the rug at texture coordinate `uv` (0 to 1, v = 0 at the bottom of the
/// rug's texture) appears on screen through the main camera now, in logical points; nothing
/// when there is no game scene with a rug, or no main camera.
std::optional<glm::vec2> RugScreenPoint(glm::vec2 uv);

} // namespace pc
