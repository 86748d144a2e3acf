/*
 * Maps a widget's rectangle to the screen and tests screen points by mapping them back.
 */
#include "engine/ui/WidgetLayout.h"

#include <algorithm>
#include <cmath>

namespace pc {

void WidgetLayout::ScreenCorners(glm::vec2 (&corners)[4]) const {
    Rect r = localRect();
    corners[0] = ToScreen({r.xMin(), r.yMin()});
    corners[1] = ToScreen({r.xMax(), r.yMin()});
    corners[2] = ToScreen({r.xMax(), r.yMax()});
    corners[3] = ToScreen({r.xMin(), r.yMax()});
}

Rect WidgetLayout::ScreenBounds() const {
    glm::vec2 corners[4];
    ScreenCorners(corners);
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    // All four corners count, since a turned rectangle can have its extremes at any of them.
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool WidgetLayout::ContainsScreenPoint(const glm::vec2& point) const {
    glm::mat2 linear(localToScreen);
    // A near-zero determinant means the map flattens the rectangle and has no usable inverse, so
    // this test must come before inverting.
    if (std::abs(glm::determinant(linear)) < 1e-9f) {
        return false;
    }
    glm::vec2 local = glm::vec2(glm::inverse(localToScreen) * glm::vec3(point, 1));
    return localRect().Contains(local);
}

} // namespace pc
