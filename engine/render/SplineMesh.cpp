#include "engine/render/SplineMesh.h"

#include <array>
#include <cassert>
#include <cmath>

#include "engine/scene/Transform.h"

namespace pc {

namespace {

/// Bounds of the samples per segment between two nodes.
constexpr int kMinSamples = 2;
constexpr int kMaxSamples = 64;

/// One segment of a centripetal Catmull-Rom curve, from p1 to p2 with p0 and p3 beside them.
/// Its knots are spaced by the square root of the distances between the points, which keeps
/// the curve from looping or overshooting where short and long spans meet (a rope end pulled
/// far from the node before it).
class CentripetalSegment {
public:
    CentripetalSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                       const glm::vec3& p3)
        : p_{p0, p1, p2, p3} {
        for (int i = 0; i < 3; ++i) {
            // Coinciding points would give a zero span: a tiny one keeps the blend defined.
            t_[i + 1] = t_[i] + std::max(std::sqrt(glm::distance(p_[i], p_[i + 1])), 1e-4f);
        }
    }

    /// The point `share` (0 to 1) of the way from p1 to p2 in curve parameter.
    glm::vec3 PointAt(float share) const {
        float t = t_[1] + (t_[2] - t_[1]) * share;
        glm::vec3 a1 = Blend(p_[0], p_[1], t_[0], t_[1], t);
        glm::vec3 a2 = Blend(p_[1], p_[2], t_[1], t_[2], t);
        glm::vec3 a3 = Blend(p_[2], p_[3], t_[2], t_[3], t);
        glm::vec3 b1 = Blend(a1, a2, t_[0], t_[2], t);
        glm::vec3 b2 = Blend(a2, a3, t_[1], t_[3], t);
        return Blend(b1, b2, t_[1], t_[2], t);
    }

private:
    static glm::vec3 Blend(const glm::vec3& a, const glm::vec3& b, float ta, float tb, float t) {
        return a + (b - a) * ((t - ta) / (tb - ta));
    }

    std::array<glm::vec3, 4> p_;
    std::array<float, 4> t_{};
};

} // namespace

glm::vec3 SplineMesh::nodePosition(int i) const {
    assert(i >= 0 && i < nodeCount() && "SplineMesh::nodePosition: check nodeCount() first");
    return transform()->TransformPoint(nodes_[static_cast<size_t>(i)]);
}

void SplineMesh::SetNodePosition(int i, glm::vec3 p) {
    assert(i >= 0 && i < nodeCount() && "SplineMesh::SetNodePosition: check nodeCount() first");
    nodes_[static_cast<size_t>(i)] = transform()->InverseTransformPoint(p);
}

void SplineMesh::SetNodes(std::vector<glm::vec3> worldPositions) {
    for (glm::vec3& p : worldPositions) {
        p = transform()->InverseTransformPoint(p);
    }
    nodes_ = std::move(worldPositions);
}

std::vector<glm::vec3> SplineMesh::SampleCurve() const {
    std::vector<glm::vec3> world;
    world.reserve(nodes_.size());
    for (const glm::vec3& node : nodes_) {
        world.push_back(transform()->TransformPoint(node));
    }
    if (world.size() < 2) {
        return world;
    }
    float spacing = std::max(width * 0.5f, 1e-3f);
    std::vector<glm::vec3> samples{world.front()};
    size_t last = world.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        const glm::vec3& p1 = world[i];
        const glm::vec3& p2 = world[i + 1];
        // The ends are extended by mirroring their neighbours.
        glm::vec3 p0 = i > 0 ? world[i - 1] : 2.0f * p1 - p2;
        glm::vec3 p3 = i + 1 < last ? world[i + 2] : 2.0f * p2 - p1;
        CentripetalSegment segment(p0, p1, p2, p3);
        int steps = std::clamp(static_cast<int>(std::ceil(glm::distance(p1, p2) / spacing)),
                               kMinSamples, kMaxSamples);
        for (int step = 1; step < steps; ++step) {
            samples.push_back(
                segment.PointAt(static_cast<float>(step) / static_cast<float>(steps)));
        }
        samples.push_back(p2);
    }
    return samples;
}

} // namespace pc
