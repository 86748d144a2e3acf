#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace pc::content {

/// A signed distance field over the motif plane (x right, y up, the rug spanning -1..1): negative
/// inside, positive outside, about the distance to the edge near it.
class Shape {
public:
    using Field = std::function<float(glm::vec2)>;

    explicit Shape(Field field) : field_(std::move(field)) {}
    float operator()(glm::vec2 p) const { return field_(p); }

    /// Both shapes.
    Shape operator|(const Shape& other) const;
    /// Where both shapes are.
    Shape operator&(const Shape& other) const;
    /// This shape without the other.
    Shape operator-(const Shape& other) const;
    /// Grown outward by `r` (rounding its corners).
    Shape Grow(float r) const;
    /// A band of half-width `r` along the edge.
    Shape Band(float r) const;
    /// Moved by `offset`.
    Shape Moved(glm::vec2 offset) const;
    /// Turned by `degrees` counter-clockwise about `pivot`.
    Shape Turned(float degrees, glm::vec2 pivot) const;
    /// Mirrored across the vertical line x = 0 and joined with itself.
    Shape Mirrored() const;

private:
    Field field_;
};

/// The empty shape, to join others onto.
Shape Nothing();
Shape Circle(glm::vec2 centre, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii, float degrees = 0);
/// A rectangle of half-size `half`, its corners rounded by `round`, turned by `degrees`.
Shape Box(glm::vec2 centre, glm::vec2 half, float round = 0, float degrees = 0);
/// The points within `radius` of the segment a-b.
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
/// A simple polygon, its corners in order.
Shape Polygon(std::vector<glm::vec2> corners);
/// A star of `points` tips between `outer` and `inner` radii, its first tip at `degrees`
/// from the x axis.
Shape Star(glm::vec2 centre, float outer, float inner, int points, float degrees = 90);
/// A heart of about `size` half-width, its point at the bottom.
Shape Heart(glm::vec2 centre, float size);
/// Everything above the line through `point` with this upward normal.
Shape HalfPlane(glm::vec2 point, glm::vec2 normal);

} // namespace pc::content
