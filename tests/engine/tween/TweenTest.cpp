/*
 * Covers the life of a single tween: start, easing, delay, loops, pausing, killing, completion and
 * the loss of its target. The tests animate a Probe, whose value shows progress and whose write
 * count shows whether a tween touched it at all, and they advance time with whole quarter-second
 * frames. Several tests act from inside callbacks or through old handles, because there the order
 * of updates within one pass decides the result.
 */
#include "common/EngineTest.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace pc::test {
namespace {

/// A float the tests animate, with a count of the writes it received.
struct Probe {
    float value = 0;
    int writes = 0;

    Tween To(float to, float duration) {
        // The lambdas capture the probe's address, so a probe must neither move nor be destroyed
        // while its tween can still run.
        return TweenValue([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          to, duration);
    }
};

// Frames of a quarter second add up exactly.
constexpr double kQuarter = 0.25;

class TweenTest : public EngineTest {
protected:
    Probe probe;
};

TEST_F(TweenTest, EasesOutQuadByDefaultAndEndsExactlyOnItsTarget) {
    int completions = 0;
    Tween tween = probe.To(10, 1).OnComplete([&] { ++completions; });
    Frames(2, kQuarter);
    // Out-quad is 1 - (1 - t)^2, so at t = 0.5 the value is 0.75 * 10.
    EXPECT_FLOAT_EQ(probe.value, 7.5f) << "out-quad at half time is three quarters";
    EXPECT_TRUE(tween.IsPlaying());
    Frames(2, kQuarter);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // Further frames after the end show that completion is reported once and not again.
    Frames(2, kQuarter);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IntAndColorValuesInterpolate) {
    int coins = 0;
    Color color = Color::clear();
    TweenValue([&] { return coins; }, [&](int v) { coins = v; }, 80, 2).SetEase(Ease::Linear);
    TweenValue([&] { return color; }, [&](const Color& c) { color = c; }, Color::white(), 1)
        .SetEase(Ease::Linear);
    Frames(2, kQuarter);
    // The integer tween takes 2 s, so after 0.5 s it is a quarter of the way to 80, while the
    // one-second colour is half way.
    EXPECT_EQ(coins, 20);
    EXPECT_EQ(color, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartValueIsReadWhenItBegins) {
    // Time line: the value is changed at 0.25 s, the delay ends at 0.5 s with the value untouched,
    // 1 s is half way and 1.5 s the end. Reading the start value at creation would give 5 instead
    // of 7 at half way.
    probe.To(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1, kQuarter);
    probe.value = 4; // changed by the game while the tween waits
    Frames(1, kQuarter);
    EXPECT_EQ(probe.value, 4.0f);
    Frames(2, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 7.0f) << "half way from 4 to 10";
    Frames(2, kQuarter);
    EXPECT_EQ(probe.value, 10.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    // The value at 1.25 s, a quarter into the second play, which is where the two loop types
    // differ.
    float atOneAndAQuarter;
    float atEnd;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysEachLoopAndCompletesOnceAtTheEnd) {
    const LoopCase& c = GetParam();
    int completions = 0;
    probe.To(1, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completions; });
    Frames(5, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, c.atOneAndAQuarter);
    // Eleven frames are 2.75 s, still inside the third play, so completion must not have been
    // reported for the first two.
    Frames(6, kQuarter);
    EXPECT_EQ(completions, 0);
    Frames(1, kQuarter);
    EXPECT_EQ(probe.value, c.atEnd);
    EXPECT_EQ(completions, 1);
}

// Yoyo runs its second play backwards, giving 1 - 0.25 = 0.75. With three plays the last one runs
// forwards again, so both types end at 1.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoopTest,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 0.25f, 1},
                                           LoopCase{"Yoyo", LoopType::Yoyo, 0.75f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessYoyoPulsesBetweenStartAndEnd) {
    probe.value = 1;
    probe.To(1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(2, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 1.2f);
    Frames(2, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 1.0f);
    // 45 frames in all are 11.25 s. One swing there and back takes 1 s, so the tween is 0.25 s
    // into a forward half, midway between 1 and 1.2.
    Frames(41, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 1.1f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Probe realTime;
    probe.To(1, 1).SetEase(Ease::Linear);
    realTime.To(1, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Frames(1, kQuarter);
    Time::SetTimeScale(0);
    Frames(2, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    // One frame before the freeze and two during it add up to 0.75 s of unscaled time.
    EXPECT_FLOAT_EQ(realTime.value, 0.75f);
    Time::SetTimeScale(1);
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 0.5f);
    EXPECT_EQ(realTime.value, 1.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenWherePlayResumesIt) {
    Tween tween = probe.To(1, 1).SetEase(Ease::Linear);
    Frames(1, kQuarter);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // Four frames would be enough to finish the tween if pausing did not hold it.
    Frames(4, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    tween.Play();
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 0.5f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    Probe completed;
    int stoppedCallbacks = 0, completedCallbacks = 0;
    Tween stopped = probe.To(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++stoppedCallbacks; });
    Tween finished =
        completed.To(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completedCallbacks; });
    Frames(1, kQuarter);
    stopped.Kill();
    finished.Kill(true);
    EXPECT_EQ(completed.value, 1.0f) << "complete jumps to the end at once";
    EXPECT_EQ(completedCallbacks, 1);
    Frames(4, kQuarter);
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    EXPECT_EQ(stoppedCallbacks, 0);
    EXPECT_EQ(completedCallbacks, 1);
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(finished.IsActive());
}

TEST_F(TweenTest, KillWithCompleteEndsAnEndlessTweenWithItsCurrentPlay) {
    bool completed = false;
    Tween tween =
        probe.To(1, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
    // 1.5 s is the middle of the second play. An endless tween has no last loop to jump to, so
    // completing it goes to the end of the current play.
    Frames(6, kQuarter);
    tween.Kill(true);
    EXPECT_EQ(probe.value, 1.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, TweenEndsSilentlyWhenItsTargetIsDestroyed) {
    GameObject* panel = GameObject::Create("panel");
    bool completed = false;
    // This tween writes to a probe that has no link to the panel; SetTarget is what ties its life
    // to the object. The position tween below is tied through its transform without that call.
    Tween tween = probe.To(1, 1).SetTarget(panel).OnComplete([&] { completed = true; });
    Tween move = TweenPosition(panel->transform(), {5, 0, 0}, 1);
    Frames(1, kQuarter);
    // Destroy takes effect only later in the next frame, after the tweens have run, so one more
    // write is expected.
    int writes = probe.writes;
    GameObject::Destroy(panel);
    Frames(4, kQuarter);
    EXPECT_EQ(probe.writes, writes + 1) << "still written in the frame of the destroy request";
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(Log::Contains("", LogLevel::Error)) << "ending with the target is no error";
}

TEST_F(TweenTest, HandleOfAFinishedTweenIsInertEvenWhenItsSlotIsReused) {
    Tween old = probe.To(1, kQuarter);
    Frames(2, kQuarter);
    ASSERT_FALSE(old.IsActive());

    Probe next;
    Tween fresh = next.To(1, 1);
    // Each call through the old handle must do nothing, although the new tween may occupy the
    // storage the old one had.
    old.Pause();
    old.Kill(true);
    old.SetDelay(3).SetLoops(2).OnComplete([] { FAIL() << "an old handle reached a new tween"; });
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(4, kQuarter);
    EXPECT_EQ(next.value, 1.0f);
    EXPECT_FALSE(Tween().IsActive());
    // A default-made handle refers to no tween and accepts the same calls without effect.
    Tween().Kill(true);
}

TEST_F(TweenTest, TweensMadeDuringThePassStartInTheNextPass) {
    Probe spawned;
    spawned.value = -1;
    // The new tween is created while the pass is running. It must not be updated in that pass, or
    // it would receive the time of a frame that began before it existed.
    probe.To(1, kQuarter).OnComplete([&] { spawned.To(1, 1).SetEase(Ease::Linear); });
    Frames(1, kQuarter);
    EXPECT_EQ(spawned.writes, 0) << "the new tween waits for the next pass";
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(spawned.value, -0.5f) << "a quarter of the way from -1 to 1";
}

TEST_F(TweenTest, TweenKilledDuringThePassIsNotTouchedAgain) {
    Probe victim;
    Tween later;
    // The handle is declared first and assigned below, so the callback can capture it by
    // reference. The probe's tween is created first and updated first, so the kill lands before
    // the victim gets its first write.
    probe.To(1, kQuarter).OnComplete([&] { later.Kill(); });
    later = victim.To(1, 1);
    Frames(2, kQuarter);
    EXPECT_EQ(victim.writes, 0);
    EXPECT_FALSE(later.IsActive());
}

TEST_F(TweenTest, ZeroDurationCompletesInItsFirstPass) {
    bool completed = false;
    probe.To(3, 0).OnComplete([&] { completed = true; });
    // A step of zero seconds still runs a pass, and that is enough to finish a tween without
    // duration.
    engine.Step(0);
    EXPECT_EQ(probe.value, 3.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, BadInputIsLoggedAndSkipped) {
    EXPECT_FALSE(TweenPosition(nullptr, {1, 1, 1}, 1).IsActive());
    EXPECT_TRUE(Log::Contains("null", LogLevel::Error));
    // Emptying the log here keeps the checks below from matching the message of the null case.
    Log::ClearCapture();
    probe.To(1, -2).SetDelay(-1);
    EXPECT_TRUE(Log::Contains("duration", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("delay", LogLevel::Error));
    engine.Step(0);
    // The end is reached with no time elapsed, so the negative delay does not hold the tween back
    // either.
    EXPECT_EQ(probe.value, 1.0f) << "a bad duration counts as 0";
}

} // namespace
} // namespace pc::test
