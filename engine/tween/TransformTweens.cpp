/*
 * Builds tweens that are already bound to their transform. The position, rotation and scale
 * functions hand a getter and setter to TweenProperty, which does the null check and the binding.
 * The punch and path functions build their own node types, so they repeat both steps here. The
 * returned handle can still be set up further by the caller.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/base/Log.h"
#include "engine/tween/PathTweenNode.h"
#include "engine/tween/PunchScaleNode.h"
#include "engine/tween/ValueTweens.h"

namespace pc {

Tween TweenPosition(Transform* transform, const glm::vec3& to, float duration) {
    return TweenProperty(transform, &Transform::position, &Transform::SetPosition, to, duration);
}

Tween TweenLocalPosition(Transform* transform, const glm::vec3& to, float duration) {
    return TweenProperty(transform, &Transform::localPosition, &Transform::SetLocalPosition, to,
                         duration);
}

Tween TweenLocalRotation(Transform* transform, const glm::quat& to, float duration) {
    return TweenProperty(transform, &Transform::localRotation, &Transform::SetLocalRotation, to,
                         duration);
}

// Only the resulting rotation reaches the tween, not the angles. From an unrotated start, 270
// degrees about one axis therefore turns 90 degrees the other way, and 360 does not turn at all.
Tween TweenLocalEulerAngles(Transform* transform, const glm::vec3& degrees, float duration) {
    return TweenLocalRotation(transform, Euler(degrees), duration);
}

Tween TweenScale(Transform* transform, const glm::vec3& to, float duration) {
    return TweenProperty(transform, &Transform::localScale, &Transform::SetLocalScale, to,
                         duration);
}

Tween TweenScale(Transform* transform, float to, float duration) {
    return TweenScale(transform, glm::vec3(to), duration);
}

Tween PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato,
                 float elasticity) {
    if (transform == nullptr) {
        Log::Error("PunchScale: the transform is null; no tween made");
        return {};
    }
    return Tween::Start(
               std::make_unique<PunchScaleNode>(transform, punch, duration, vibrato, elasticity))
        .SetTarget(transform);
}

Tween TweenPath(Transform* transform, std::vector<glm::vec3> waypoints, float duration,
                int resolution, std::optional<float> lookAhead) {
    // The transform is named first in the message when both inputs are bad. The waypoints must be
    // checked before they are moved into the path below.
    if (transform == nullptr || waypoints.empty()) {
        Log::Error("TweenPath: {}; no tween made",
                   transform ? "the path has no waypoints" : "the transform is null");
        return {};
    }
    CatmullRomPath path(std::move(waypoints), resolution);
    // SetTarget lets PlayTo end the tween before it reaches Begin or Apply once the transform has
    // been destroyed.
    return Tween::Start(
               std::make_unique<PathTweenNode>(transform, std::move(path), duration, lookAhead))
        .SetTarget(transform);
}

} // namespace pc
