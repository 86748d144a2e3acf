#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace pc {

/// Where a laid-out widget sits: its size in canvas units, its pivot, and the map from its local
/// space (origin at the pivot, canvas units) to the logical screen.
struct WidgetLayout {
    glm::vec2 size{0};
    glm::vec2 pivot{0.5f};
    glm::mat3 localToScreen{1};

    /// The rectangle in local space: its minimum corner sits at -pivot * size.
    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    glm::vec2 ToScreen(const glm::vec2& local) const {
        return glm::vec2(localToScreen * glm::vec3(local, 1));
    }
    /// The four screen corners: bottom-left, bottom-right, top-right, top-left.
    void ScreenCorners(glm::vec2 (&corners)[4]) const;
    /// The smallest screen rectangle holding the four corners.
    Rect ScreenBounds() const;
    /// Whether a screen point falls inside the rectangle; never for a collapsed (zero-scale) one.
    bool ContainsScreenPoint(const glm::vec2& point) const;
};

} // namespace pc
