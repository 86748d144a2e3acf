#pragma once

#include "engine/math/Math.h"

namespace pc {

/// Clamps every axis of `point` between `corner1` (the lower bound) and `corner2` (the upper
/// bound): the brush and the gun on the rug as it lies face up.
glm::vec3 ClampToRug(glm::vec3 point, glm::vec3 corner1, glm::vec3 corner2);

/// Clamps x between `corner2` and `corner1` and z between `corner1` and `corner2`, keeping the
/// height: the razor on the turned-over rug, whose corners' x are mirrored.
glm::vec3 ClampToTurnedRug(glm::vec3 point, glm::vec3 corner1, glm::vec3 corner2);

} // namespace pc
