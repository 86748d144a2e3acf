#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace pc {

// Tweens of a transform. Each ends silently once the transform's object is destroyed; a null
// transform logs an error and yields an empty handle. Start values are read when the tween
// begins (after its delay, or when its turn in a timeline comes).

Tween TweenPosition(Transform* transform, const glm::vec3& to, float duration);
Tween TweenLocalPosition(Transform* transform, const glm::vec3& to, float duration);
/// Turns along the shorter arc to `to`.
Tween TweenLocalRotation(Transform* transform, const glm::quat& to, float duration);
/// Turns to the rotation of Euler angles in degrees (along the shorter arc).
Tween TweenLocalEulerAngles(Transform* transform, const glm::vec3& degrees, float duration);
Tween TweenScale(Transform* transform, const glm::vec3& to, float duration);
Tween TweenScale(Transform* transform, float to, float duration);

/// Punches the local scale: it swings out by `punch` and back around its start `vibrato` times,
/// dying away, and ends exactly at the start. `elasticity` (0 to 1) is how far the swings back
/// go past the start, as a share of the swings out. Punches run in linear time unless given an
/// ease.
Tween PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1);

/// Moves the world position from the first waypoint along a smooth curve through every waypoint
/// (Catmull-Rom, in 3D) over `duration` seconds. `resolution` is the number of samples per
/// segment between two waypoints in the path's length table (at least 1): higher values give a
/// more even speed; the path passes through every waypoint either way. With `lookAhead` set, the
/// transform turns (keeping world up) to look at the point that share of the path ahead of it.
/// An empty list logs an error and yields an empty handle; a single waypoint holds the transform
/// there. With endless restart loops it starts again at the first waypoint after the last:
///     cutTween = TweenPath(knife, knifePath, cutTimer, 1, lookAhead).SetLoops(-1);
///     cutTween.Pause();
Tween TweenPath(Transform* transform, std::vector<glm::vec3> waypoints, float duration,
                int resolution = 10, std::optional<float> lookAhead = std::nullopt);

} // namespace pc
