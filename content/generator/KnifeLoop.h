#pragma once

#include <optional>

#include "content/generator/Motif.h"
#include "engine/image/Image.h"

namespace pc::content {

/// Side of the knife outline texture.
inline constexpr int kKnifeSize = 64;

/// The knife's route round the rug: the edge of the motif's silhouette grown by a margin and
/// smoothed, as a closed loop one pixel wide where every loop pixel has exactly two loop pixels
/// among its four neighbours. Loop pixels are opaque ink, all others fully transparent. Nothing
/// when no smoothing gives such a loop.
std::optional<Image> DrawKnifeLoop(const Motif& motif);

} // namespace pc::content
