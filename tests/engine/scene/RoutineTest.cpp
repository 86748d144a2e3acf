/*
 * Exercises coroutines started from components: when they resume, what stops them and what happens
 * when one throws. A Runner component starts the routine a test supplies, and the test then
 * advances the engine and checks counters or a trace that the routine changes through references.
 * Since a routine runs immediately up to its first wait, the counts include that initial stretch
 * as well as the frames stepped afterwards.
 */
#include "common/EngineTest.h"

namespace pc::test {
namespace {

/// Runs whatever routine a test hands it.
class Runner : public Component {
public:
    // Gives tests access to StartCoroutine. The returned handle tests false when the routine was
    // refused, as happens on an inactive object.
    RoutineHandle Run(Routine routine) { return StartCoroutine(std::move(routine)); }
};

class RoutineTest : public EngineTest {
protected:
    Runner* MakeRunner(const char* name = "runner") {
        return GameObject::Create(name)->AddComponent<Runner>();
    }
};

// Counts before it waits, so the total is one for the start plus one for each frame resumed: after
// three frames it reads 4. It never ends by itself.
Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

/// Counts the fixed steps the engine runs.
class FixedStepCounter : public Component {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

class FixedStepLoopTest : public RoutineTest, public ::testing::WithParamInterface<double> {};

TEST_P(FixedStepLoopTest, RunsOncePerFixedStepAtAnyFrameRate) {
    const double dt = GetParam();
    auto* counter = GameObject::Create("counter")->AddComponent<FixedStepCounter>();
    int resumes = 0;
    float doneAt = -1;
    // State is passed as parameters, not captured, because the lambda object is a temporary that
    // is gone after this statement, while parameters live on in the coroutine frame.
    MakeRunner()->Run([](int& resumes, float& doneAt) -> Routine {
        for (int step = 0; step < 50; ++step) {
            co_await FixedStep();
            ++resumes;
        }
        doneAt = Time::time();
    }(resumes, doneAt));
    // The limit of 10 s ends the loop if the routine never finishes. A frame of 1/60 s may contain
    // no fixed step and one of 0.1 s about five, so the routine must be able to resume several
    // times within a frame to keep up with the counter.
    while (doneAt < 0 && Time::time() < 10) {
        engine.Step(dt);
        EXPECT_EQ(resumes, counter->steps) << "at frame " << Time::frameCount();
    }
    EXPECT_NEAR(doneAt, 1.0f, 1e-4) << "50 fixed steps of 0.02 s";
}

INSTANTIATE_TEST_SUITE_P(FrameDeltas, FixedStepLoopTest,
                         ::testing::Values(1.0 / 60, 1.0 / 30, 0.1));

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    int frames = 0;
    MakeRunner()->Run(CountFrames(frames));
    EXPECT_EQ(frames, 1);
    Frames(3);
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    int frames = 0;
    Runner* runner = MakeRunner();
    runner->Run(CountFrames(frames));
    Frames(2);
    runner->gameObject()->SetActive(false);
    Frames(3);
    runner->gameObject()->SetActive(true);
    Frames(3);
    // One count at the start and two from the frames before deactivation; the six later frames add
    // none.
    EXPECT_EQ(frames, 3) << "a stopped routine does not come back on reactivation";
    EXPECT_EQ(engine.routines().runningCount(), 0u);

    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(runner->Run(CountFrames(frames)));
    EXPECT_TRUE(Log::Contains("is inactive", LogLevel::Error));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsCleanly) {
    int after = 0;
    Runner* runner = MakeRunner();
    runner->Run([](Runner* self, int& after) -> Routine {
        co_await NextFrame();
        self->gameObject()->SetActive(false);
        ++after; // runs on to its next wait, then is dropped
        co_await NextFrame();
        ++after;
    }(runner, after));
    Frames(4);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroButRealtimeWaitsDoNot) {
    bool scaledDone = false, realDone = false;
    Runner* runner = MakeRunner();
    runner->Run([](bool& done) -> Routine {
        co_await WaitSeconds(0.5);
        done = true;
    }(scaledDone));
    runner->Run([](bool& done) -> Routine {
        co_await WaitSecondsRealtime(0.5);
        done = true;
    }(realDone));
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    // The wait completes on the 30th frame from here, not the 29th, so none of the 60 frozen
    // frames counted towards its half second.
    Frames(29);
    EXPECT_FALSE(scaledDone);
    Frames(1);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, ZeroSecondWaitTakesOneFrameAndNestedRoutinesRunInline) {
    std::vector<std::string> trace;
    auto child = [](std::vector<std::string>& trace) -> Routine {
        trace.push_back("child begins");
        co_await WaitSeconds(0);
        trace.push_back("child ends");
    };
    auto parent = [&](std::vector<std::string>& trace) -> Routine {
        trace.push_back("parent begins");
        co_await child(trace);
        trace.push_back("parent resumes");
        // The condition already holds when it is awaited, as the trace has four entries by then,
        // yet the routine still resumes only in the next frame.
        co_await Until([&trace] { return trace.size() >= 4; });
        trace.push_back("until held");
    };
    MakeRunner()->Run(parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins"}));
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins", "child ends",
                                               "parent resumes"}));
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace.back(), "until held");
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    int a = 0, b = 0;
    Runner* runner = MakeRunner();
    RoutineHandle first = runner->Run(CountFrames(a));
    runner->Run(CountFrames(b));
    runner->StopCoroutine(first);
    Frames(2);
    // The stopped routine keeps the count from its immediate start, while the other adds two
    // frames to its own.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsIt) {
    MakeRunner()->Run([]() -> Routine {
        // Waiting first means the exception is thrown while the engine is stepping, not inside the
        // call to Run.
        co_await NextFrame();
        throw std::runtime_error("yarn tangled");
    }());
    Frames(2);
    EXPECT_TRUE(Log::Contains("yarn tangled", LogLevel::Error));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

} // namespace
} // namespace pc::test
