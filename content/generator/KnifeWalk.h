#pragma once

#include <string>

#include "engine/image/Image.h"

namespace pc::content {

/// Walks the knife outline the way the knife stage does: from the lowest opaque pixel of the
/// leftmost column that has one, each step to the first unvisited opaque pixel among the row
/// above, the column right, the row below and the column left (rows counted from the bottom),
/// until none is left. Empty when that walk visits every opaque pixel once and ends beside its
/// start; otherwise what went wrong.
std::string KnifeWalkFault(const Image& outline);

} // namespace pc::content
