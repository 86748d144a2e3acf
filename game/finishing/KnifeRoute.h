#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace pc {

class Texture2D;

/// The knife's route around a rug's outline picture: the walk of its outline pixels and their
/// places on the turned rug.
namespace KnifeRoute {

/// A pixel is on the outline when its alpha is above this.
inline constexpr float kOutlineAlpha = 0.1f;

/// The outline pixels in walk order, as (column, row) with row 0 the bottom row. The walk starts
/// at the lowest opaque pixel of the leftmost column that holds one ((0, 0) when none does) and
/// steps, at most width × height times, to the first unvisited opaque neighbour of row + 1,
/// column + 1, row − 1, column − 1, stopping at the first pixel with none. Visited pixels are
/// kept in a grid, so the walk is linear in the picture's size.
std::vector<glm::ivec2> WalkOutline(const Texture2D& outline);

/// Whether the picture holds at least one outline pixel.
bool HasOutline(const Texture2D& outline);

/// The walk's places on a rug of side `length` centred on `centre`, at its height. The rug has
/// been turned over about world z, so the picture's columns run along world −x: column x lies at
/// centre.x + length/2 − x · length / width, row y at centre.z − length/2 + y · length / height.
std::vector<glm::vec3> Waypoints(const std::vector<glm::ivec2>& pixels, glm::ivec2 pictureSize,
                                 const glm::vec3& centre, float length);

/// Which pixels lie outside the outline: those a 4-connected flood from the picture's edge
/// reaches without crossing an outline pixel; row-major, row 0 the bottom row. The outline and
/// what it encloses stay with the rug when it is cut out; the rest is waste.
std::vector<bool> OutsideOfOutline(const Texture2D& outline);

/// The rug's border square, once round from its near left corner: the route when the level has
/// no usable outline.
std::vector<glm::vec3> BorderSquare(const glm::vec3& centre, float length);

} // namespace KnifeRoute

} // namespace pc
