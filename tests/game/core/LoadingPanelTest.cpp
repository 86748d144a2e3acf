/*
 * Drives the loading curtain through the UI manager and checks its alpha, its callback and its
 * scene-loading routine. The fixture replaces that routine with a counter, so no scene is loaded
 * here. The step-by-step tests run frames of 0.02 s, which makes the alpha at each step
 * computable, while the frame-rate test varies the frame length and measures in game time.
 */
#include "game/core/LoadingPanel.h"
#include "PanelFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingScenePanel.h"

namespace pc::test {
namespace {

// CountSceneLoad is a free function without access to the fixture, so the count lives here and the
// fixture's constructor sets it back to 0 for each test.
int scenesLoaded = 0;

// The co_return makes this a coroutine although it never waits, so one run adds exactly one.
Routine CountSceneLoad() {
    ++scenesLoaded;
    co_return;
}

class LoadingPanelTest : public PanelTest {
protected:
    LoadingPanelTest() {
        scenesLoaded = 0;
        // The panel is fetched before it is first opened, so a test can still change its timers
        // ahead of the fade.
        curtain = dynamic_cast<LoadingPanel*>(ui().LoadUIBase(PanelName::LoadingPanel));
        curtain->sceneLoading = &CountSceneLoad;
    }

    /// One frame per fixed step.
    void Steps(int count) { Frames(count, 0.02); }
    bool shown() const { return curtain->gameObject()->activeSelf(); }

    LoadingPanel* curtain = nullptr;
};

/// A fade duration and the fixed steps it takes.
struct FadeCase {
    float seconds;
    int steps;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class LoadingFadeTest : public LoadingPanelTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(LoadingFadeTest, FadesInInFixedStepsThenCallsBackOnce) {
    const FadeCase& c = GetParam();
    curtain->fadeInTimer = c.seconds;
    int calls = 0;
    ui().OpenLoadingPanel([&] { ++calls; });
    ASSERT_TRUE(shown());
    // Opening already applies the first step, so alpha is checked before each frame is run. With 1
    // s the first check expects 0.02 and the loop runs 49 frames; with 0.5 s each step adds 0.04
    // and it runs 24.
    for (int step = 1; step < c.steps; ++step) {
        EXPECT_FLOAT_EQ(curtain->curtainAlpha(), step * 0.02f / c.seconds) << "step " << step;
        Steps(1);
    }
    if (c.steps > 0) {
        EXPECT_FLOAT_EQ(curtain->curtainAlpha(), 1);
        EXPECT_EQ(calls, 0) << "fully in, but the callback waits for the next update";
        Steps(1);
    }
    // With a duration of 0 both the loop and the block above are skipped, so the callback must
    // have run inside OpenLoadingPanel.
    EXPECT_EQ(calls, 1);
    Steps(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scenesLoaded, 0) << "the first switch only calls back";
    EXPECT_FLOAT_EQ(curtain->curtainAlpha(), 1);
}

INSTANTIATE_TEST_SUITE_P(Durations, LoadingFadeTest,
                         ::testing::Values(FadeCase{1, 50}, FadeCase{0.5f, 25}, FadeCase{0, 0}));

class LoadingFadeFrameRateTest : public LoadingPanelTest,
                                 public ::testing::WithParamInterface<double> {};

TEST_P(LoadingFadeFrameRateTest, FadeTakesItsDurationInGameTimeAtAnyFrameRate) {
    const double dt = GetParam();
    // A negative value means the callback has not run yet. The limit of 10 s ends the loop if it
    // never does, and the check after it then fails.
    float inAt = -1;
    ui().OpenLoadingPanel([&] { inAt = Time::time(); });
    while (inAt < 0 && Time::time() < 10) {
        Frames(1, dt);
    }
    EXPECT_NEAR(inAt, 1.0f, 1e-4) << "fade-in of 1 s";

    const float closedFrom = Time::time();
    float outAt = -1;
    ui().CloseLoadingPanel();
    while (shown() && Time::time() < 20) {
        Frames(1, dt);
        // Overwritten on each frame, so it ends as the time of the frame that hid the curtain.
        outAt = Time::time();
    }
    EXPECT_NEAR(outAt - closedFrom, 1.0f, 1e-4) << "fade-out of 1 s";
}

// One delta is shorter than a 0.02 s step, one is longer without being a multiple of it, and one
// spans five steps.
INSTANTIATE_TEST_SUITE_P(FrameDeltas, LoadingFadeFrameRateTest,
                         ::testing::Values(1.0 / 60, 1.0 / 30, 0.1));

TEST_F(LoadingPanelTest, OpenedForASceneChangeRunsTheLoadingRoutineOnceWhenIn) {
    ui().OpenUI(PanelName::GameSettingPanel);
    ui().OpenLoadingPanel();
    EXPECT_FALSE(Panel(PanelName::GameSettingPanel)->receivesTouches());
    // Opening counts as the first step, so 49 more bring the curtain fully in, and the routine
    // starts on the update after that.
    Steps(49);
    EXPECT_EQ(scenesLoaded, 0);
    Steps(1);
    EXPECT_EQ(scenesLoaded, 1);
    Steps(60);
    EXPECT_EQ(scenesLoaded, 1);
}

TEST_F(LoadingPanelTest, WithNoFadeTheSceneChangeStartsAtOnce) {
    curtain->fadeInTimer = 0;
    ui().OpenLoadingPanel();
    EXPECT_EQ(scenesLoaded, 1);
}

TEST_F(LoadingPanelTest, ClosingFadesOutInFixedStepsAndResumesTheNormalPanels) {
    ui().OpenUI(PanelName::GameSettingPanel);
    ui().OpenLoadingPanel();
    Steps(50);
    ui().CloseLoadingPanel();
    EXPECT_TRUE(Panel(PanelName::GameSettingPanel)->receivesTouches());
    // Closing applies the first fade-out step at once: 1 - 0.02 = 0.98. After 49 more the alpha is
    // about 0, but the object is only switched off on the following step.
    EXPECT_FLOAT_EQ(curtain->curtainAlpha(), 0.98f);
    Steps(49);
    EXPECT_NEAR(curtain->curtainAlpha(), 0, 1e-6);
    EXPECT_TRUE(shown());
    Steps(1);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(ui().OpenPanelNames() == std::vector<std::string>{"GameSettingPanel"});

    ui().CloseLoadingPanel();
    EXPECT_FALSE(shown()) << "closing a closed curtain does nothing";
}

TEST_F(LoadingPanelTest, ClosingWhileFadingInStopsTheFadeInAndWhatFollowsIt) {
    int calls = 0;
    ui().OpenLoadingPanel([&] { ++calls; });
    Steps(10);
    ui().CloseLoadingPanel();
    // The fade-in had only reached about 0.22. A fade-in still running would disturb the next
    // check, 0.98 - 20 * 0.02 = 0.58.
    EXPECT_FLOAT_EQ(curtain->curtainAlpha(), 0.98f) << "the fade-out starts from fully in";
    Steps(20);
    EXPECT_FLOAT_EQ(curtain->curtainAlpha(), 0.58f) << "and nothing else writes the curtain";
    Steps(100);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(shown());
}

TEST_F(LoadingPanelTest, OpeningWhileFadingOutIsNotCutShortByTheFadeOut) {
    ui().OpenLoadingPanel();
    Steps(50);
    ASSERT_EQ(scenesLoaded, 1);
    ui().CloseLoadingPanel();
    // This leaves the fade-out at about 0.38, with some 20 steps to go. The 50 steps after
    // reopening run past the point where it would have hidden the curtain.
    Steps(30);
    ui().OpenLoadingPanel();
    Steps(50);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(curtain->curtainAlpha(), 1);
    EXPECT_EQ(scenesLoaded, 2);
}

TEST_F(LoadingPanelTest, TheLoadingTextCyclesEveryIntervalAndStartsOverWhenShownAgain) {
    auto* text = curtain->GetComponent<Transform>()->Find("group_content/txt_loading");
    ASSERT_NE(text, nullptr);
    Text* label = text->gameObject()->GetComponent<Text>();
    ui().OpenLoadingPanel();
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // The label is read before each frame, so the first entry is the text right after opening
        // and the fifth shows the wrap back to the start.
        seen.push_back(label->text());
        Frames(1, 0.31); // just over the interval
    }
    EXPECT_THAT(
        seen, ::testing::ElementsAre("LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING"));
    ui().CloseLoadingPanel();
    Steps(60);
    ui().OpenLoadingPanel();
    EXPECT_EQ(label->text(), "LOADING");
    Frames(1, 0.31); // just over the interval
    EXPECT_EQ(label->text(), "LOADING.") << "still cycling after being shown again";
}

} // namespace
} // namespace pc::test
