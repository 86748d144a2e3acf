#pragma once

#include <array>
#include <span>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace pc {

/// A flat four-cornered patch of the world: corners and texture coordinates in the draw list's
/// order (bottom-left, bottom-right, top-right, top-left).
struct WorldQuad {
    std::array<glm::vec3, 4> corners;
    std::array<glm::vec2, 4> uvs{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1),
                                 glm::vec2(0, 1)};
    Color color = Color::white();
};

/// A corner of a grid of world cells, with its own texture coordinate and colour.
struct WorldVertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    Color color = Color::white();
};

/// Turns world quads into screen triangles through one camera's view and projection: each quad
/// becomes a grid of cells (so that the affine mapping inside each triangle stays close to the
/// perspective one; one cell where the quad faces the view, whose mapping is affine), triangles
/// crossing the near plane are clipped there, and triangles wholly outside the view are dropped.
class QuadProjector {
public:
    /// `worldToClip` is projection × view, with clip depth -1 at the near plane.
    explicit QuadProjector(const glm::mat4& worldToClip) : worldToClip_(worldToClip) {}

    /// Appends the quad as `cells` × `cells` cells (two triangles each) to `out`, or as one cell
    /// when it faces the view (see FacesView); nothing when no part of it is in view.
    void Append(const WorldQuad& quad, int cells, DrawTriangles& out) const;
    /// Appends a grid of world cells (two triangles each) given row by row, `columns` cells and
    /// so `columns` + 1 vertices to a row; colours and texture coordinates are interpolated
    /// inside each cell. A vertex count that is no whole number of rows (or under two rows)
    /// appends nothing.
    void AppendGrid(std::span<const WorldVertex> grid, int columns, DrawTriangles& out) const;
    /// True when some part of the quad may be in view (its corners are not all beyond one side of
    /// the view volume).
    bool MayBeVisible(const WorldQuad& quad) const;
    /// True when the quad lies wholly in front of the near plane, parallel to it: every corner
    /// has the same clip depth, so its screen image is an exact affine map of it (no
    /// perspective to approximate by cells).
    bool FacesView(const WorldQuad& quad) const;

private:
    glm::mat4 worldToClip_;
};

} // namespace pc
