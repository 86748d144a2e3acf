#pragma once

#include <optional>
#include <vector>

#include "engine/render/DrawList.h"

namespace pc {

/// Two triangles that make an upright rectangle on the target with the texture laid straight
/// over it (and one colour), which a renderer can copy as a rectangle: exact texel for texel,
/// and cheaper than triangles. Positions in target pixels, texture coordinates as given.
struct AxisAlignedQuad {
    glm::vec2 min{0};
    glm::vec2 max{0};
    /// The texture coordinates at `min` and at `max` (reversed on a mirrored axis).
    glm::vec2 uvAtMin{0};
    glm::vec2 uvAtMax{0};
    Color color;

    /// The rectangle the triangles make, or nothing when they are anything else.
    static std::optional<AxisAlignedQuad> Find(const std::vector<DrawVertex>& vertices,
                                               const std::vector<int>& indices);
};

} // namespace pc
