#include <gtest/gtest.h>

#include "engine/math/Plane.h"
#include "engine/math/Rotation.h"

namespace pc {
namespace {

TEST(RotationTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 5}, {0, 90, 0}};
    for (const glm::vec3& angles : cases) {
        glm::quat q = Euler(angles);
        EXPECT_LT(Angle(Euler(EulerAngles(q)), q), 0.01f) << angles.x << " " << angles.y;
    }
}

TEST(RotationTest, EulerAppliesRollThenPitchThenYaw) {
    glm::vec3 forward = Euler(90, 90, 0) * glm::vec3(0, 0, 1);
    // Pitch 90 points forward down; the yaw then leaves it down.
    EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
    glm::vec3 right = Euler(0, 90, 90) * glm::vec3(1, 0, 0);
    // Roll 90 turns right into up, yaw leaves up alone.
    EXPECT_NEAR(right.y, 1.0f, 1e-5f);
}

TEST(PlaneTest, RaycastHitsFromAboveAndMissesParallelOrBehind) {
    Plane ground({0, 1, 0}, {0, 0, 0});
    auto hit = ground.Raycast(Ray({0, 5, 0}, {0, -1, 1}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(Ray({0, 5, 0}, {0, -1, 1}).GetPoint(*hit).y, 0.0f, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0})));
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0})));
}

} // namespace
} // namespace pc
