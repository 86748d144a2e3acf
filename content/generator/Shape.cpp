/*
 * Builds shapes as functions from a point to a signed distance, and combines them by wrapping
 * those functions in new ones. Each wrapper holds copies of its operands, so temporaries can be
 * joined freely and a shape never changes once made. Nothing is computed until a point is passed
 * in; the call then runs down the whole tree. After combining, the sign stays right but the size
 * may be only a rough distance.
 */
#include "content/generator/Shape.h"

#include <algorithm>
#include <cmath>

namespace pc::content {
namespace {

// Counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1). Callers pass the negative angle
// because they turn the sample point back rather than the shape forward.
glm::vec2 Rotate(glm::vec2 p, float degrees) {
    float a = glm::radians(degrees);
    float c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

} // namespace

Shape Shape::operator|(const Shape& other) const {
    return Shape([a = *this, b = other](glm::vec2 p) { return std::min(a(p), b(p)); });
}

Shape Shape::operator&(const Shape& other) const {
    return Shape([a = *this, b = other](glm::vec2 p) { return std::max(a(p), b(p)); });
}

Shape Shape::operator-(const Shape& other) const {
    // Negating b swaps its inside and outside, so this is an intersection with everything outside
    // b.
    return Shape([a = *this, b = other](glm::vec2 p) { return std::max(a(p), -b(p)); });
}

Shape Shape::Grow(float r) const {
    // A negative r shrinks: with r = -0.025, a point 0.02 inside becomes 0.005 outside.
    return Shape([a = *this, r](glm::vec2 p) { return a(p) - r; });
}

Shape Shape::Band(float r) const {
    // A circle of radius 0.22 with r = 0.025 becomes a ring from 0.195 to 0.245.
    return Shape([a = *this, r](glm::vec2 p) { return std::abs(a(p)) - r; });
}

Shape Shape::Moved(glm::vec2 offset) const {
    return Shape([a = *this, offset](glm::vec2 p) { return a(p - offset); });
}

Shape Shape::Turned(float degrees, glm::vec2 pivot) const {
    return Shape([a = *this, degrees, pivot](glm::vec2 p) {
        return a(pivot + Rotate(p - pivot, -degrees));
    });
}

Shape Shape::Mirrored() const {
    // Evaluates the shape twice for each point, so nested mirrors multiply the cost.
    return Shape([a = *this](glm::vec2 p) { return std::min(a(p), a({-p.x, p.y})); });
}

Shape Nothing() {
    // Larger than any distance in the motif plane, so a union with it leaves the other shape
    // unchanged.
    return Shape([](glm::vec2) { return 1e9f; });
}

Shape Circle(glm::vec2 centre, float radius) {
    return Shape([=](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

Shape Ellipse(glm::vec2 centre, glm::vec2 radii, float degrees) {
    return Shape([=](glm::vec2 p) {
        glm::vec2 q = Rotate(p - centre, -degrees);
        float k0 = glm::length(q / radii);
        float k1 = glm::length(q / (radii * radii));
        // An approximation that is exact on the edge, where k0 is 1. At the very centre k1 is 0,
        // so the smaller radius is used instead of dividing. Both radii must be above zero.
        return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
    });
}

Shape Box(glm::vec2 centre, glm::vec2 half, float round, float degrees) {
    return Shape([=](glm::vec2 p) {
        // The core is shrunk by round and the same amount is subtracted at the end, so rounding
        // leaves the outer size at half.
        glm::vec2 q = glm::abs(Rotate(p - centre, -degrees)) - (half - glm::vec2(round));
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
    });
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return Shape([=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        // h is the nearest position along the segment, held to 0..1 to give round ends. The ends a
        // and b must differ, as the squared length is the divisor.
        float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    });
}

Shape Polygon(std::vector<glm::vec2> v) {
    // Keeps the smallest squared distance to an edge and flips the sign at each edge crossed by a
    // sideways ray, so either winding works. There must be corners, and neighbours must differ.
    return Shape([v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i], w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // One test includes equality and the other doesn't, so a corner shared by two edges
            // isn't counted twice.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                s = -s;
            }
        }
        return s * std::sqrt(d);
    });
}

Shape Star(glm::vec2 centre, float outer, float inner, int points, float degrees) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate every 180 / points degrees; five points from 90 give a tip at
        // 90, a notch at 126 and a tip at 162.
        float a = glm::radians(degrees + 180.0f * static_cast<float>(i) / points);
        float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(corners));
}

Shape Heart(glm::vec2 centre, float size) {
    // Two lobes over a rounded point, joined where they meet.
    float r = size * 0.52f;
    Shape lobes = Circle(centre + glm::vec2(-size * 0.48f, size * 0.25f), r) |
                  Circle(centre + glm::vec2(size * 0.48f, size * 0.25f), r);
    Shape point = Polygon(
        {centre + glm::vec2(-size * 0.93f, size * 0.05f), centre + glm::vec2(0, -size * 1.05f),
         centre + glm::vec2(size * 0.93f, size * 0.05f), centre + glm::vec2(0, size * 0.3f)});
    return lobes | point;
}

Shape HalfPlane(glm::vec2 point, glm::vec2 normal) {
    // Unit length makes the dot product a true distance. The normal points into the kept side and
    // must not be zero.
    glm::vec2 n = glm::normalize(normal);
    return Shape([=](glm::vec2 p) { return -glm::dot(p - point, n); });
}

} // namespace pc::content
