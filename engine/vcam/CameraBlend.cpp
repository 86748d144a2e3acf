/*
 * Turns elapsed time into a blend weight: its share of the duration, clamped to [0, 1], then
 * shaped by the style's curve.
 */
#include "engine/vcam/CameraBlend.h"

#include "engine/math/Math.h"

namespace pc {

float CameraBlend::Weight(float elapsed) const {
    // Leaving here also keeps a zero duration out of the division below.
    if (style == BlendStyle::Cut || duration <= 0) {
        return 1;
    }
    float t = Mathf::Clamp01(elapsed / duration);
    switch (style) {
    case BlendStyle::EaseIn:
        return t * t;
    case BlendStyle::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case BlendStyle::EaseInOut:
        return t * t * (3 - 2 * t);
    case BlendStyle::Linear:
    case BlendStyle::Cut:
        break;
    }
    return t;
}

} // namespace pc
