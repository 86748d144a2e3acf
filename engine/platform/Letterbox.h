#pragma once

#include "engine/math/Math.h"

namespace pc {

/// How the logical screen sits in a window: scaled to fit whole, keeping its aspect, centred,
/// with bars on the two other sides. Window points have their origin at the top-left and y
/// down; logical points at the bottom-left and y up.
struct Letterbox {
    /// Window units per logical point.
    float scale = 1;
    /// Where the logical screen's top-left corner lies in the window.
    glm::vec2 offset{0};

    /// The fit for a window of that size; a window with no area gets the identity.
    static Letterbox Fit(glm::vec2 windowSize);
    /// The logical point under a window point; points on the bars land on the nearest edge.
    glm::vec2 ToLogical(glm::vec2 windowPoint) const;
};

} // namespace pc
