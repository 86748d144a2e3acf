/*
 * Projects world quads and grids through one camera matrix and appends the screen triangles to the
 * caller's list. Append rejects quads out of view, settles the cell count and builds a vertex
 * grid; AppendGrid takes that grid to clip space and drops, shares or clips each triangle. Points
 * stay in clip space until they are known to be in front of the near plane, and only then does
 * ToScreen divide by w.
 */
#include "engine/render/QuadProjector.h"

#include <algorithm>
#include <vector>

#include "engine/render/LogicalScreen.h"

namespace pc {

namespace {

struct ClipVertex {
    glm::vec4 clip;
    glm::vec2 uv;
    Color color;
};

// Interpolating before the divide by w, where all three values vary linearly along an edge, keeps
// the texture coordinates and colours of cut corners correct in perspective.
ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.clip + (b.clip - a.clip) * t, a.uv + (b.uv - a.uv) * t,
            Color::Lerp(a.color, b.color, t)};
}

/// Signed distances to the six planes of the view volume; inside when every one is >= 0.
std::array<float, 6> PlaneDistances(const glm::vec4& c) {
    // The distances need no divide, so points behind the camera can be tested too. For example,
    // (2, 0, 0, 1) gives w - x = -1 and lies beyond the right side.
    return {c.w + c.x, c.w - c.x, c.w + c.y, c.w - c.y, c.w + c.z, c.w - c.z};
}

/// True when every point lies outside the same plane of the view volume.
template <typename Points>
bool AllOutsideOnePlane(const Points& points) {
    // One common plane is required because corners outside different planes can still span the
    // view, as with a triangle larger than the screen. The test may therefore keep something that
    // is not visible.
    for (int plane = 0; plane < 6; ++plane) {
        bool allOutside = true;
        for (const glm::vec4& point : points) {
            if (PlaneDistances(point)[plane] >= 0) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) {
            return true;
        }
    }
    return false;
}

float NearDistance(const ClipVertex& v) {
    return v.clip.z + v.clip.w;
}

DrawVertex ToScreen(const ClipVertex& v) {
    // Needs a w other than 0. Depth coordinates of -1..1 map to 0..size on each axis, so 0 lands
    // in the middle of the screen.
    glm::vec2 ndc = glm::vec2(v.clip) / v.clip.w;
    return {(ndc + 1.0f) * 0.5f * LogicalScreen::size(), v.uv, v.color};
}

/// Appends the part of the triangle in front of the near plane (none, one or two triangles).
void AppendClipped(const std::array<ClipVertex, 3>& triangle, DrawTriangles& out) {
    std::vector<ClipVertex> polygon;
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& a = triangle[i];
        const ClipVertex& b = triangle[(i + 1) % 3];
        float da = NearDistance(a);
        float db = NearDistance(b);
        if (da >= 0) {
            polygon.push_back(a);
        }
        // An edge that crosses the plane adds its crossing point, so one corner in front yields
        // three points and two corners yield four.
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so the divisor is never 0. With da = 3 and db = -1, t is
            // 0.75, where the distance is 3 - 4 * 0.75 = 0.
            polygon.push_back(Mix(a, b, da / (da - db)));
        }
    }
    if (polygon.size() < 3) {
        return;
    }
    int first = static_cast<int>(out.vertices.size());
    for (const ClipVertex& v : polygon) {
        out.vertices.push_back(ToScreen(v));
    }
    // A clipped triangle stays convex, so a fan from its first point covers it: four points give
    // (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        out.indices.insert(out.indices.end(), {first, first + i, first + i + 1});
    }
}

} // namespace

bool QuadProjector::MayBeVisible(const WorldQuad& quad) const {
    std::array<glm::vec4, 4> clip;
    for (int i = 0; i < 4; ++i) {
        clip[i] = worldToClip_ * glm::vec4(quad.corners[i], 1);
    }
    return !AllOutsideOnePlane(clip);
}

bool QuadProjector::FacesView(const WorldQuad& quad) const {
    std::array<float, 4> w;
    for (int i = 0; i < 4; ++i) {
        glm::vec4 clip = worldToClip_ * glm::vec4(quad.corners[i], 1);
        if (clip.w <= 0 || clip.z + clip.w < 0) {
            return false;
        }
        w[i] = clip.w;
    }
    // A relative spread this small moves no point of a quad the screen's size by a hundredth of
    // a pixel.
    const auto [low, high] = std::minmax_element(w.begin(), w.end());
    // The tolerance scales with the largest w: at a depth of 10 the corners may differ by 0.0001.
    return *high - *low <= 1e-5f * *high;
}

void QuadProjector::Append(const WorldQuad& quad, int cells, DrawTriangles& out) const {
    // Fewer than one cell must stop here, since the steps below divide by the cell count.
    if (cells < 1 || !MayBeVisible(quad)) {
        return;
    }
    if (FacesView(quad)) {
        // Every corner divides by the same depth: the screen mapping is affine, exact in one cell.
        cells = 1;
    }
    int side = cells + 1;
    std::vector<WorldVertex> grid;
    grid.reserve(static_cast<size_t>(side) * side);
    for (int row = 0; row < side; ++row) {
        float t = static_cast<float>(row) / static_cast<float>(cells);
        // Corners 0 and 3 bound the left edge, 1 and 2 the right one. Row 0 is the bottom, and t
        // reaches exactly 1 in the last row, so the grid ends on the quad's own corners.
        glm::vec3 left = glm::mix(quad.corners[0], quad.corners[3], t);
        glm::vec3 right = glm::mix(quad.corners[1], quad.corners[2], t);
        glm::vec2 uvLeft = glm::mix(quad.uvs[0], quad.uvs[3], t);
        glm::vec2 uvRight = glm::mix(quad.uvs[1], quad.uvs[2], t);
        for (int column = 0; column < side; ++column) {
            float s = static_cast<float>(column) / static_cast<float>(cells);
            grid.push_back({glm::mix(left, right, s), glm::mix(uvLeft, uvRight, s), quad.color});
        }
    }
    AppendGrid(grid, cells, out);
}

void QuadProjector::AppendGrid(std::span<const WorldVertex> world, int columns,
                               DrawTriangles& out) const {
    if (columns < 1) {
        return;
    }
    int side = columns + 1;
    // With 2 columns a row has 3 vertices: 6 vertices make 1 row of cells, 7 are refused for the
    // remainder, and 3 or fewer give no row.
    int rows = static_cast<int>(world.size()) / side - 1;
    if (rows < 1 || world.size() % static_cast<size_t>(side) != 0) {
        return;
    }
    std::vector<ClipVertex> grid;
    grid.reserve(world.size());
    for (const WorldVertex& v : world) {
        grid.push_back({worldToClip_ * glm::vec4(v.position, 1), v.uv, v.color});
    }

    // Grid vertices in front of the near plane are shared; each enters `out` on first use.
    std::vector<int> emitted(grid.size(), -1);
    // Call this only for vertices in front of the near plane, because it projects them at once.
    // The index is kept in emitted, so neighbouring cells reuse the vertex.
    auto shared = [&](int index) {
        if (emitted[index] < 0) {
            emitted[index] = static_cast<int>(out.vertices.size());
            out.vertices.push_back(ToScreen(grid[index]));
        }
        return emitted[index];
    };
    auto triangle = [&](int a, int b, int c) {
        std::array<glm::vec4, 3> clip = {grid[a].clip, grid[b].clip, grid[c].clip};
        if (AllOutsideOnePlane(clip)) {
            return;
        }
        if (NearDistance(grid[a]) >= 0 && NearDistance(grid[b]) >= 0 &&
            NearDistance(grid[c]) >= 0) {
            out.indices.insert(out.indices.end(), {shared(a), shared(b), shared(c)});
        } else {
            // Clipped triangles append vertices of their own, as their cut corners belong to no
            // grid index.
            AppendClipped({grid[a], grid[b], grid[c]}, out);
        }
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int bottomLeft = row * side + column;
            int topLeft = bottomLeft + side;
            // Both triangles run the same way round and share the diagonal from bottom left to top
            // right, so the cell has no gap or overlap.
            triangle(bottomLeft, bottomLeft + 1, topLeft + 1);
            triangle(bottomLeft, topLeft + 1, topLeft);
        }
    }
}

} // namespace pc
