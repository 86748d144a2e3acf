#pragma once

#include "engine/math/Rotation.h"
#include "engine/render/Lens.h"

namespace pc {

/// Where a camera is, where it looks and through which lens.
struct CameraView {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    Lens lens;

    /// Position and lens interpolated, rotation slerped, with t clamped to [0, 1].
    static CameraView Lerp(const CameraView& from, const CameraView& to, float t) {
        return {from.position + (to.position - from.position) * Mathf::Clamp01(t),
                Slerp(from.rotation, to.rotation, t), Lens::Lerp(from.lens, to.lens, t)};
    }
};

} // namespace pc
