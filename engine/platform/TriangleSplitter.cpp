/*
 * Cuts oversized triangles down by repeated halving. MaxAreaFor turns a texture's side into an
 * area limit, and Split works through a stack of index triples until none exceeds the limit it is
 * given. The two do not call each other, so the caller passes the limit along.
 */
#include "engine/platform/TriangleSplitter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pc {

namespace {

double Area(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return std::abs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                    static_cast<double>(b.y - a.y) * (c.x - a.x)) *
           0.5;
}

DrawVertex Midpoint(const DrawVertex& a, const DrawVertex& b) {
    return {(a.position + b.position) * 0.5f, (a.uv + b.uv) * 0.5f,
            Color::Lerp(a.color, b.color, 0.5f)};
}

} // namespace

double TriangleSplitter::MaxAreaFor(int textureSize) {
    if (textureSize <= 0) {
        return kMaxArea;
    }
    // The two limits meet at side 256; a side of 1024 gives 2^24 / 1024 = 16384.
    return std::min(kMaxArea, kAreaTimesTextureSize / textureSize);
}

void TriangleSplitter::Split(std::vector<DrawVertex>& vertices, std::vector<int>& indices,
                             double maxArea) {
    std::vector<int> done;
    done.reserve(indices.size());
    std::vector<std::array<int, 3>> pending;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        pending.push_back({indices[i], indices[i + 1], indices[i + 2]});
    }
    while (!pending.empty()) {
        std::array<int, 3> t = pending.back();
        pending.pop_back();
        // These references die when the push_back below grows the vector, so they are read only
        // before it.
        const glm::vec2& a = vertices[t[0]].position;
        const glm::vec2& b = vertices[t[1]].position;
        const glm::vec2& c = vertices[t[2]].position;
        // Written as a negation so that a NaN area ends in `done` instead of splitting forever.
        if (!(Area(a, b, c) > maxArea)) {
            done.insert(done.end(), t.begin(), t.end());
            continue;
        }
        // The longest edge runs from corner k to corner k + 1; split it in the middle.
        std::array<float, 3> lengths = {glm::distance(a, b), glm::distance(b, c),
                                        glm::distance(c, a)};
        int k =
            static_cast<int>(std::max_element(lengths.begin(), lengths.end()) - lengths.begin());
        int from = t[k];
        int to = t[(k + 1) % 3];
        int opposite = t[(k + 2) % 3];
        int middle = static_cast<int>(vertices.size());
        vertices.push_back(Midpoint(vertices[from], vertices[to]));
        // Both halves keep the parent's winding.
        pending.push_back({from, middle, opposite});
        pending.push_back({middle, to, opposite});
    }
    indices = std::move(done);
}

} // namespace pc
