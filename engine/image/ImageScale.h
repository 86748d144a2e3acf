#pragma once

#include "engine/image/Image.h"

namespace pc {

/// The picture shrunk to `width` x `height`: each new pixel averages the source pixels under
/// it, weighted by how much of each it covers and by their alpha, so clear pixels lend no colour
/// to the edges. A side that is not smaller is kept at the source's size (pictures are never
/// enlarged); a size below 1 counts as 1. An empty picture stays empty.
Image ScaleDown(const Image& source, int width, int height);

} // namespace pc
