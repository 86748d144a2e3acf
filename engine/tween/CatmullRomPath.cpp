/*
 * Samples the spline once on construction, recording the distance travelled at each step, then
 * answers PointAt by looking up a distance and evaluating the curve at the matching place.
 * Distances are sums of straight chords, so a higher resolution brings them closer to the true
 * length.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace pc {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> waypoints, int resolution)
    : points_(std::move(waypoints)) {
    if (points_.empty()) {
        points_.emplace_back(0);
    }
    resolution = std::max(1, resolution);
    size_t segments = points_.size() - 1;
    samples_.push_back({0, 0});
    glm::vec3 previous = points_.front();
    for (size_t segment = 0; segment < segments; ++segment) {
        for (int step = 1; step <= resolution; ++step) {
            float place = static_cast<float>(segment) +
                          static_cast<float>(step) / static_cast<float>(resolution);
            glm::vec3 point = CurvePoint(place);
            samples_.push_back({samples_.back().distance + glm::distance(previous, point), place});
            previous = point;
        }
    }
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    float total = length();
    // Written as a negation so that NaN also lands on the first point.
    if (!(fraction > 0) || total <= 0) {
        return points_.front();
    }
    if (fraction >= 1) {
        return points_.back();
    }
    float distance = fraction * total;
    // The search skips the first sample so that `after - 1` exists. With waypoints at x = 0 and 4
    // and resolution 2, the distances are 0, 2 and 4; fraction 0.25 gives distance 1, halfway to
    // the second sample, so place 0.25 and x = 1.
    auto after = std::lower_bound(samples_.begin() + 1, samples_.end(), distance,
                                  [](const Sample& s, float d) { return s.distance < d; });
    if (after == samples_.end()) {
        return points_.back();
    }
    const Sample& before = *(after - 1);
    float span = after->distance - before.distance;
    // Repeated waypoints can give a zero span, which must not be divided by.
    float share = span > 0 ? (distance - before.distance) / span : 1;
    return CurvePoint(before.place + (after->place - before.place) * share);
}

glm::vec3 CatmullRomPath::CurvePoint(float place) const {
    size_t last = points_.size() - 1;
    if (last == 0 || place <= 0) {
        return points_.front();
    }
    if (place >= static_cast<float>(last)) {
        return points_.back();
    }
    auto segment = static_cast<size_t>(place);
    float t = place - static_cast<float>(segment);
    const glm::vec3& p1 = points_[segment];
    const glm::vec3& p2 = points_[segment + 1];
    if (t <= 0) {
        return p1;
    }
    // The first and last segments lack an outer neighbour, so one is mirrored through the end
    // point.
    glm::vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
    glm::vec3 p3 = segment + 2 <= last ? points_[segment + 2] : 2.0f * p2 - p1;
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

} // namespace pc
