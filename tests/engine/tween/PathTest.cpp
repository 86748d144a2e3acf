/*
 * Moves an object along a curved route by stepping the engine and compares its position with the
 * waypoints at known times. Most tests use the same uneven route, with frame lengths chosen so
 * that the checks fall on a lap boundary or a known fraction of it. The looping, look-ahead,
 * pausing and degenerate cases go through TweenPath, while the last test measures CatmullRomPath
 * directly.
 */
#include "common/EngineTest.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TransformTweens.h"

namespace pc::test {
namespace {

// An uneven, non-planar route with a sharp turn.
const std::vector<glm::vec3> kRoute = {{0, 0, 0}, {2, 0, 0}, {2, 1, 3}, {-1, 0, 3}, {-1, 2, 0.5f}};

class PathTest : public EngineTest {
protected:
    // Member initialisers run after the base constructor, so the object is created once the
    // EngineTest part exists.
    Transform* knife = GameObject::Create("knife")->transform();
};

TEST_F(PathTest, PassesThroughEveryWaypoint) {
    for (int resolution : {1, 10}) {
        Tween tween = TweenPath(knife, kRoute, 1, resolution).SetEase(Ease::Linear);
        // The huge start value lets the first measured distance replace it.
        std::vector<float> nearest(kRoute.size(), 1e9f);
        // 2100 frames of 0.0005 s make 1.05 s, just over the duration; the cap keeps a tween that
        // fails to finish from hanging the test.
        for (int frame = 0; frame < 2100 && tween.IsActive(); ++frame) {
            engine.Step(0.0005);
            for (size_t i = 0; i < kRoute.size(); ++i) {
                nearest[i] = std::min(nearest[i], glm::distance(knife->position(), kRoute[i]));
            }
        }
        for (size_t i = 0; i < kRoute.size(); ++i) {
            // Frames rarely land on a waypoint. The straight legs add up to about 11.5 units, so
            // at even speed the knife covers roughly 0.006 units a frame and passes well within
            // 0.01.
            EXPECT_LT(nearest[i], 0.01f) << "waypoint " << i << " at resolution " << resolution;
        }
        EXPECT_EQ(knife->position(), kRoute.back());
    }
}

TEST_F(PathTest, EndlessRestartLoopBeginsAgainAtTheFirstWaypoint) {
    TweenPath(knife, kRoute, 1).SetEase(Ease::Linear).SetLoops(-1);
    Frames(1, 0.25);
    glm::vec3 quarter = knife->position();
    EXPECT_NE(quarter, kRoute[0]);
    // Four quarter frames end exactly on the lap boundary, where a restarting loop shows the first
    // waypoint and not the last.
    Frames(3, 0.25);
    EXPECT_EQ(knife->position(), kRoute[0]);
    Frames(1, 0.25);
    EXPECT_LT(glm::distance(knife->position(), quarter), 1e-4f) << "the second lap repeats";
}

TEST_F(PathTest, LooksAheadAlongThePath) {
    // The first point is repeated at the end to close the loop. Four equal sides in 4 s give about
    // one second a side.
    std::vector<glm::vec3> square = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}, {0, 0, 0}};
    TweenPath(knife, square, 4, 10, 0.02f).SetEase(Ease::Linear).SetLoops(-1);
    // The curve bows out a little between the corners, so the heading is close to, not exactly
    // along, each side.
    Frames(2, 0.25); // half way along the first side
    // A dot product of 0.98 between unit vectors allows about 11 degrees of deviation.
    EXPECT_GT(glm::dot(knife->forward(), glm::vec3(1, 0, 0)), 0.98f);
    Frames(4, 0.25); // half way along the second side
    EXPECT_GT(glm::dot(knife->forward(), glm::vec3(0, 0, 1)), 0.98f);
    EXPECT_NEAR(glm::dot(knife->up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
}

TEST_F(PathTest, PathMadePausedWaitsUntilPlayed) {
    knife->SetPosition(kRoute[0]);
    Tween route = TweenPath(knife, kRoute, 1).SetLoops(-1);
    route.Pause();
    Frames(10, 0.1);
    EXPECT_EQ(knife->position(), kRoute[0]);
    EXPECT_FALSE(route.IsPlaying());
    route.Play();
    EXPECT_TRUE(route.IsPlaying());
    Frames(1, 0.1);
    glm::vec3 moved = knife->position();
    EXPECT_NE(moved, kRoute[0]);
    route.Pause();
    Frames(5, 0.1);
    EXPECT_EQ(knife->position(), moved) << "pausing holds the knife where it is";
}

TEST_F(PathTest, SingleWaypointHoldsPositionAndStillTakesItsDuration) {
    // A single point gives neither a length to travel nor a direction to look in, yet the tween
    // must last its full second: active after 0.75 s, finished after 1 s.
    Tween route = TweenPath(knife, {{1, 0, 2}}, 1, 10, 0.1f);
    Frames(3, 0.25);
    EXPECT_EQ(knife->position(), glm::vec3(1, 0, 2));
    EXPECT_TRUE(route.IsActive());
    Frames(1, 0.25);
    EXPECT_FALSE(route.IsActive());
    EXPECT_FALSE(TweenPath(knife, {}, 1).IsActive());
    EXPECT_TRUE(Log::Contains("no waypoints", LogLevel::Error));
}

TEST(CatmullRomPathTest, EvenStepsAlongThePathCoverNearlyEvenDistances) {
    CatmullRomPath path(kRoute, 20);
    const int steps = 50;
    float step = path.length() / steps;
    for (int i = 0; i < steps; ++i) {
        glm::vec3 a = path.PointAt(static_cast<float>(i) / steps);
        glm::vec3 b = path.PointAt(static_cast<float>(i + 1) / steps);
        // The straight distance between two points is shorter than the curve between them, so
        // steps around the sharp turn need the 5 % margin.
        EXPECT_NEAR(glm::distance(a, b), step, step * 0.05f) << "step " << i;
    }
}

} // namespace
} // namespace pc::test
