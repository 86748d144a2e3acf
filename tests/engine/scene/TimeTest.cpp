/*
 * Checks how frame times turn into fixed steps and into scaled and unscaled clocks. A table of
 * frame lengths, frame counts and time scales feeds one parameterised test, where a component
 * counts its FixedUpdate calls. A separate test stops scaled time halfway and compares the two
 * clocks.
 */
#include "common/EngineTest.h"

namespace pc::test {
namespace {

class StepCounter : public Component {
public:
    int fixedSteps = 0;
    float lastFixedDelta = 0;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        // Copied here because deltaTime() inside FixedUpdate is the fixed step, whatever the frame
        // length is.
        lastFixedDelta = Time::deltaTime();
    }
};

// The expected count is the scaled time divided by the 0.02 s step, rounded down: at half speed 60
// frames of 1/60 s give 0.5 s, so 25 steps. The capped frame gives 0.333 / 0.02 = 16.7, so 16.
struct FixedStepCase {
    const char* name;
    double dt;
    int frames;
    float timeScale;
    int expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << c.name;
}

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, RunsTheExpectedNumberOfFixedSteps) {
    const FixedStepCase& c = GetParam();
    auto* counter = GameObject::Create("counter")->AddComponent<StepCounter>();
    engine.Step(0); // Start runs in the first frame
    Time::SetTimeScale(c.timeScale);
    Frames(c.frames, c.dt);
    EXPECT_EQ(counter->fixedSteps, c.expectedSteps);
    // The paused case runs no fixed step, so it has no delta to check.
    if (counter->fixedSteps > 0) {
        EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f) << "deltaTime inside FixedUpdate";
    }
}

INSTANTIATE_TEST_SUITE_P(Time, FixedStepTest,
                         ::testing::Values(FixedStepCase{"OneSecondAt60Hz", 1.0 / 60, 60, 1, 50},
                                           FixedStepCase{"OneSecondAt144Hz", 1.0 / 144, 144, 1, 50},
                                           FixedStepCase{"HalfSpeed", 1.0 / 60, 60, 0.5f, 25},
                                           FixedStepCase{"Paused", 1.0 / 60, 60, 0, 0},
                                           // A 1 s hitch counts only as the maximum step of 1/3 s.
                                           FixedStepCase{"LongFrameIsCapped", 1.0, 1, 1, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, TimeScaleAffectsScaledButNotUnscaledTime) {
    Frames(30);
    Time::SetTimeScale(0);
    Frames(30);
    // Only the first 30 frames move scaled time, 30/60 = 0.5 s, while unscaled time counts all 60
    // frames and reaches 1 s.
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 60);
    // A negative scale is clamped to 0, so time cannot run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

} // namespace
} // namespace pc::test
