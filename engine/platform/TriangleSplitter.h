#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace pc {

/// Splits triangles until each is small enough for SDL's software renderer: inside SDL 2.26 a
/// textured triangle's area times the texture's size overflows and crashes, so a triangle's
/// pixel area is held below kAreaTimesTextureSize divided by the texture's larger side (and
/// below kMaxArea when untextured). Works on pixel-space positions.
class TriangleSplitter {
public:
    static constexpr double kAreaTimesTextureSize = double{1 << 24};
    static constexpr double kMaxArea = double{1 << 16};

    /// The largest pixel area a triangle of a texture with that larger side (0: untextured) may
    /// have.
    static double MaxAreaFor(int textureSize);
    /// Replaces every triangle above `maxArea` by halves split at its longest edge, until none
    /// is; new vertices are appended (interpolated position, uv and colour).
    static void Split(std::vector<DrawVertex>& vertices, std::vector<int>& indices, double maxArea);
};

} // namespace pc
