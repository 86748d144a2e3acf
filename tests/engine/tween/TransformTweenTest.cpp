/*
 * Steps the engine to check the tweens that act on a Transform: punching the scale, turning by the
 * local rotation, and moving in world or local space. The punch is followed frame by frame because
 * its swing matters as much as its end. The others are checked at chosen times, with tolerances
 * where rotations or parent transforms bring rounding.
 */
#include "common/EngineTest.h"
#include "engine/tween/TransformTweens.h"

namespace pc::test {
namespace {

class TransformTweenTest : public EngineTest {
protected:
    Transform* ring = GameObject::Create("ring")->transform();
};

struct PunchCase {
    const char* name;
    float elasticity;
    bool dipsBelowStart;
};

// The parameter interface is added on its own because TestWithParam would bring in a second Test
// base beside the fixture's.
class PunchScaleTest : public TransformTweenTest,
                       public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchScaleTest, SwingsAroundTheStartAndReturnsExactlyToIt) {
    const PunchCase& c = GetParam();
    glm::vec3 start(0.8f, 0.8f, 0.8f);
    ring->SetLocalScale(start);
    bool completed = false;
    PunchScale(ring, start * 0.3f, 0.4f, 2, c.elasticity).OnComplete([&] { completed = true; });
    // Both extremes start at the resting scale, so they record only real departures from it.
    float highest = start.x, lowest = start.x;
    // 100 frames of 0.005 s make 0.5 s, a little more than the 0.4 s punch, and bound the loop if
    // it never completes.
    for (int frame = 0; frame < 100 && !completed; ++frame) {
        engine.Step(0.005);
        highest = std::max(highest, ring->localScale().x);
        lowest = std::min(lowest, ring->localScale().x);
        EXPECT_FLOAT_EQ(ring->localScale().x, ring->localScale().z) << "the punch is uniform";
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(ring->localScale(), start);
    EXPECT_GT(highest, start.x + 0.1f);
    // The punch adds at most 30 % of the start, so the peak may not pass 0.8 * 1.3 = 1.04.
    EXPECT_LE(highest, start.x * 1.3f);
    // Comparing two booleans serves both cases: a scale below 0.79 counts as a dip, which the
    // elastic punch must show and the stiff one must not.
    EXPECT_EQ(lowest < start.x - 0.01f, c.dipsBelowStart) << "lowest " << lowest;
}

INSTANTIATE_TEST_SUITE_P(Tween, PunchScaleTest,
                         ::testing::Values(PunchCase{"Elastic", 0.5f, true},
                                           PunchCase{"Stiff", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, RotationTurnsAlongTheShorterArcToItsTarget) {
    glm::quat turned = AngleAxis(90, {0, 0, 1});
    TweenLocalRotation(ring, turned, 1).SetEase(Ease::Linear);
    Frames(2, 0.25);
    EXPECT_NEAR(Angle(ring->localRotation(), AngleAxis(45, {0, 0, 1})), 0.0f, 0.01f);
    Frames(2, 0.25);
    EXPECT_NEAR(Angle(ring->localRotation(), turned), 0.0f, 1e-3f);

    // This starts from the 90 degrees left by the first tween and turns back to 60.
    TweenLocalEulerAngles(ring, {0, 0, 60}, 0.5f);
    Frames(2, 0.25);
    EXPECT_NEAR(Angle(ring->localRotation(), Euler(0, 0, 60)), 0.0f, 0.01f);
}

TEST_F(TransformTweenTest, PositionAndScaleTweensReachTheirTargets) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    ring->SetParent(parent, false);
    // The target is in world space while the parent sits at x = 10, so the ring's local x has to
    // end at -10.
    TweenPosition(ring, {0, 1, 0}, 0.5f);
    TweenScale(ring, 2, 0.5f);
    Transform* other = GameObject::Create("other", parent)->transform();
    // A local target ignores the parent's offset, which is why it can be compared exactly below.
    TweenLocalPosition(other, {0, 0, 3}, 0.5f);
    Frames(2, 0.25);
    EXPECT_LT(glm::distance(ring->position(), glm::vec3(0, 1, 0)), 1e-5f) << "in world space";
    EXPECT_EQ(ring->localScale(), glm::vec3(2));
    EXPECT_EQ(other->localPosition(), glm::vec3(0, 0, 3));
}

} // namespace
} // namespace pc::test
