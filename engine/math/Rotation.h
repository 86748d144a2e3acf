#pragma once

#include "engine/math/Math.h"

namespace pc {

// Orientation conventions: y is up, an object looks along its local +z, and its right is +x.
// Euler angles are in degrees and apply roll (z), then pitch (x), then yaw (y).

/// The rotation of Euler angles in degrees.
glm::quat Euler(float x, float y, float z);
inline glm::quat Euler(const glm::vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
/// Euler angles in degrees of a rotation, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& rotation);
/// A rotation of `degrees` about `axis`.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
/// The rotation that looks along `forward` with its up as close to `up` as possible; identity
/// for a zero forward, and a stable choice when forward is parallel to up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
/// Spherical interpolation with t clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
/// The angle in degrees between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);

} // namespace pc
