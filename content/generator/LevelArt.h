#pragma once

#include <vector>

#include "content/generator/Motif.h"
#include "engine/image/Image.h"

namespace pc::content {

/// Every picture of one level. All are drawn over the same rug layout (the motif plane -1..1
/// spans each picture), so any texture coordinate means the same rug point in all of them.
struct LevelArt {
    /// Side of the rug textures the game reads per pixel: masks, default mask, outline.
    static constexpr int kRugSize = 1024;
    static constexpr int kTargetSize = 512;
    static constexpr int kCounterSize = 256;

    /// One per area, white; alpha = the share of the pixel that belongs to that area. The areas'
    /// alphas at a pixel add up to at most 1 (they are disjoint).
    std::vector<Image> masks;
    /// White; alpha = the share of the pixel covered by any area.
    Image defaultMask;
    /// The untufted backing colour; alpha 255 where at least half the pixel is in an area, else
    /// 0. The tufting counter counts the opaque pixels that no longer look like this.
    Image counter;
    /// Ink; alpha = how much of the pixel the drawn lines (area edges) cover.
    Image outline;
    /// The finished rug: each area in its yarn, a little yarn grain, soft ink seams; alpha = area
    /// coverage.
    Image target;
};

LevelArt DrawLevel(const Motif& motif, unsigned seed);

} // namespace pc::content
