#include "game/flow/RugClamps.h"

namespace pc {

namespace {

/// Below the lower bound gives the lower bound, else above the upper one the upper one; unlike
/// std::clamp it stays defined when the corners arrive in the other order.
float Clamp(float value, float lower, float upper) {
    if (value < lower) {
        return lower;
    }
    return value > upper ? upper : value;
}

} // namespace

glm::vec3 ClampToRug(glm::vec3 point, glm::vec3 corner1, glm::vec3 corner2) {
    return {Clamp(point.x, corner1.x, corner2.x), Clamp(point.y, corner1.y, corner2.y),
            Clamp(point.z, corner1.z, corner2.z)};
}

glm::vec3 ClampToTurnedRug(glm::vec3 point, glm::vec3 corner1, glm::vec3 corner2) {
    return {Clamp(point.x, corner2.x, corner1.x), point.y, Clamp(point.z, corner1.z, corner2.z)};
}

} // namespace pc
