#pragma once

#include "engine/math/Math.h"

namespace pc {

/// The screen every screen point refers to: 1080 x 1920 logical points, portrait, origin at
/// the bottom-left, y up. Windows of any size show it letterboxed.
struct LogicalScreen {
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;

    static constexpr glm::vec2 size() { return {kWidth, kHeight}; }
    /// Width over height.
    static constexpr float aspect() { return kWidth / kHeight; }
};

} // namespace pc
