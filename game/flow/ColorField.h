#pragma once

#include <vector>

#include "engine/assets/RecordReader.h"
#include "engine/math/Color.h"

namespace pc {

/// A colour written as [r, g, b, a], each 0 to 1.
Color ColorField(RecordReader& reader, const char* field);
/// A list of colours written as [[r, g, b, a], ...].
std::vector<Color> ColorListField(RecordReader& reader, const char* field);

} // namespace pc
