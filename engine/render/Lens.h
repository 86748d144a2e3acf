#pragma once

#include "engine/math/Math.h"

namespace pc {

/// The optics of a camera view.
struct Lens {
    /// The vertical field of view of a perspective camera, in degrees.
    float fieldOfView = 60;
    /// Half the view's height in world units, for an orthographic camera.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// Every value interpolated, with t clamped to [0, 1].
    static Lens Lerp(const Lens& from, const Lens& to, float t) {
        return {Mathf::Lerp(from.fieldOfView, to.fieldOfView, t),
                Mathf::Lerp(from.orthographicSize, to.orthographicSize, t),
                Mathf::Lerp(from.nearClipPlane, to.nearClipPlane, t),
                Mathf::Lerp(from.farClipPlane, to.farClipPlane, t)};
    }
};

} // namespace pc
