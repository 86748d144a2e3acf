/*
 * Recognises a rectangle by elimination, returning nothing at the first test that fails. The
 * indices must form two triangles of three different corners, the bounding box must have some
 * width and height, and each vertex must lie on that box with the shared colour and a matching
 * texture coordinate. Last, the corners the triangles leave out must be opposite.
 */
#include "engine/platform/AxisAlignedQuad.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {

// The tolerance is absolute up to 1 and relative beyond: 0.0001 for values within 0 to 1, 0.1 for
// positions near 1000.
bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::abs(a), std::abs(b)));
}

} // namespace

std::optional<AxisAlignedQuad> AxisAlignedQuad::Find(const std::vector<DrawVertex>& vertices,
                                                     const std::vector<int>& indices) {
    if (vertices.size() != 4 || indices.size() != 6) {
        return std::nullopt;
    }
    // Each triangle leaves out one corner; they tile the rectangle when those are opposite.
    int leftOut[2] = {-1, -1};
    for (int t = 0; t < 2; ++t) {
        bool used[4] = {};
        for (int k = 0; k < 3; ++k) {
            int index = indices[t * 3 + k];
            if (index < 0 || index > 3 || used[index]) {
                return std::nullopt;
            }
            used[index] = true;
        }
        // Indices 0, 1, 2, 0, 2, 3 leave out corner 3, then corner 1.
        leftOut[t] =
            static_cast<int>(std::find(std::begin(used), std::end(used), false) - std::begin(used));
    }
    AxisAlignedQuad quad;
    quad.min = quad.max = vertices[0].position;
    for (const DrawVertex& v : vertices) {
        quad.min = glm::min(quad.min, v.position);
        quad.max = glm::max(quad.max, v.position);
    }
    if (Near(quad.min.x, quad.max.x) || Near(quad.min.y, quad.max.y)) {
        return std::nullopt;
    }
    quad.color = vertices[0].color;
    // Each side of the rectangle has one texture coordinate along its axis.
    bool seenMin[2] = {};
    bool seenMax[2] = {};
    for (const DrawVertex& v : vertices) {
        if (v.color != quad.color) {
            return std::nullopt;
        }
        for (int axis = 0; axis < 2; ++axis) {
            bool atMin = Near(v.position[axis], quad.min[axis]);
            bool atMax = Near(v.position[axis], quad.max[axis]);
            if (!atMin && !atMax) {
                return std::nullopt;
            }
            // The first vertex on a side sets that side's coordinate; later ones must agree with
            // it.
            float& uv = atMin ? quad.uvAtMin[axis] : quad.uvAtMax[axis];
            bool& seen = atMin ? seenMin[axis] : seenMax[axis];
            if (seen && !Near(uv, v.uv[axis])) {
                return std::nullopt;
            }
            uv = v.uv[axis];
            seen = true;
        }
    }
    // Opposite corners differ on both axes; sharing an x or y means the triangles do not split the
    // box along a diagonal.
    const glm::vec2& a = vertices[leftOut[0]].position;
    const glm::vec2& b = vertices[leftOut[1]].position;
    if (Near(a.x, b.x) || Near(a.y, b.y)) {
        return std::nullopt;
    }
    return quad;
}

} // namespace pc
