#pragma once

#include "engine/math/Math.h"

namespace pc {

/// Where a finger is in its life, as seen in one frame. A finger begins in one frame and ends
/// in a later one, so a tap always shows a Began frame and then an Ended frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during the current frame.
struct Touch {
    /// The finger's id, the same in every frame of its life; -1 for no finger.
    int fingerId = -1;
    /// In logical screen points (origin bottom-left, y up).
    glm::vec2 position{0};
    /// The movement since the previous frame; zero in the Began frame.
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace pc
