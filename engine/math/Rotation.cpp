/*
 * Converts between Euler angles in degrees and quaternions, and builds, blends and compares
 * rotations. Euler and EulerAngles must agree on one order of axes: the matrix entries read in the
 * second follow from the product in the first.
 */
#include "engine/math/Rotation.h"

#include <glm/gtc/matrix_access.hpp>

namespace pc {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // fmod keeps the sign, so -90 becomes 270 above; a tiny negative plus 360 rounds to 360 itself
    // and must become 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

glm::quat Euler(float x, float y, float z) {
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Both atan2 calls divide out the cosine of the pitch, which nears 0 at 90 degrees up or down.
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Wrap360(pitch * Mathf::Rad2Deg), Wrap360(yaw * Mathf::Rad2Deg),
            Wrap360(roll * Mathf::Rad2Deg)};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) {
        return glm::quat(1, 0, 0, 0);
    }
    glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    // With forward and up both +y the cross product vanishes, so another axis stands in: +x here,
    // giving x = (0, 0, 1).
    if (glm::length(x) < 1e-6f) {
        x = glm::cross(std::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
        x = glm::cross(glm::cross(z, x), z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the abs; the min keeps rounding from pushing acos out
    // of its domain.
    float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(dot) * Mathf::Rad2Deg;
}

} // namespace pc
