#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace pc {

/// A smooth curve through every waypoint in order (a uniform Catmull-Rom spline; the ends are
/// extended by mirroring their neighbours). A table of arc lengths, `resolution` samples per
/// segment, maps a fraction of the path to a fraction of its length, so that a point moving at an
/// even rate keeps a nearly even speed and reaches each waypoint at its share of the length.
class CatmullRomPath {
public:
    /// `waypoints` may hold a single point (the path stays there) but should not be empty (then
    /// it is the origin). `resolution` counts as at least 1.
    CatmullRomPath(std::vector<glm::vec3> waypoints, int resolution);

    /// The point `fraction` of the way along the path by length; fractions are clamped to [0, 1].
    glm::vec3 PointAt(float fraction) const;
    float length() const { return samples_.empty() ? 0 : samples_.back().distance; }
    const std::vector<glm::vec3>& waypoints() const { return points_; }

private:
    struct Sample {
        float distance;
        /// Segment index plus the curve parameter inside it.
        float place;
    };

    glm::vec3 CurvePoint(float place) const;

    std::vector<glm::vec3> points_;
    std::vector<Sample> samples_;
};

} // namespace pc
