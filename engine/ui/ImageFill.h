#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace pc {

/// How a filled image shows part of itself.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal fills grow from the left unless the origin is Right; vertical
/// fills from the bottom unless it is Top; radial fills sweep from the middle of that edge.
enum class FillOrigin { Bottom, Right, Top, Left };

/// The shown part of a horizontal or vertical fill, in the unit square (0 to 1 across the
/// image). `amount` is clamped to [0, 1].
Rect LinearFillArea(FillMethod method, FillOrigin origin, float amount);

/// A radial fill as a triangle fan in the unit square: the centre first, then the points along
/// the image's edge from the origin through the swept corners to the end of the sweep. Empty
/// when `amount` (clamped to [0, 1]) is 0.
std::vector<glm::vec2> RadialFillFan(FillOrigin origin, bool clockwise, float amount);

} // namespace pc
