/*
 * Exercises the grass-cut stage from the first touch of the razor to the start of the exhibit. The
 * fixture plays a level to the stage and makes each touch last one fixed step, so razor movement
 * can be counted per touch. The controller ends the stage once the combined ratio of the change
 * counters passes nine tenths. Tests that need an exact ratio therefore swap the grass layer's
 * counter for a ten-texel one. Others drag the real razor and watch its position, heading, paint,
 * sound and haptics, or follow the panel. The last test checks the turning arithmetic without a
 * scene.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/finishing/GrassCutController_R.h"
#include "game/finishing/GrassPlane.h"
#include "game/finishing/GrassStagePanel.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PanelTemplates.h"
#include "sdk/HapticsService.h"

namespace pc::test {
namespace {

// Looks through the whole event log, so a repeated event shows as a count above one even many
// frames later.
int RaisedCount(MyEventType type) {
    const auto& raised = EventCenter::Instance().raised();
    return static_cast<int>(std::count_if(
        raised.begin(), raised.end(), [type](const auto& event) { return event.type == type; }));
}

/// The game scene over the generated content, a disc tufted on the rug, played through the
/// turn-over and (standing in for the knife) the knife stage's end into the grass cut. Each
/// touch takes one frame of one fixed step.
class GrassCutControllerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        StartSdk();
        ASSERT_NO_FATAL_FAILURE(LoadGameScene());
        ASSERT_NO_FATAL_FAILURE(PlayToGrassCut());
        grass = main->grassStageController.Get();
        ASSERT_NE(grass, nullptr);
        // With one frame of 0.02 s per touch, each move is handled by one fixed step. The limits
        // per step in the tests below depend on this.
        framesPerTouch = 1;
        touchDt = 0.02;
    }

    /// Replaces the grass layer's counter with one over ten texels of which `changed` differ,
    /// so the combined ratio is exactly changed / 10.
    ChangeCounter* StripCounter(int changed) {
        // The combined ratio takes in the enabled counters, so the real grass counter has to be
        // off or its texels would dilute the ten of the strip.
        main->_counter->SetEnabled(false);
        GameObject* strip = GameObject::Create("strip");
        // Kept inactive while its components are added, so that the size and the paintable are set
        // before activation starts them.
        strip->SetActive(false);
        auto* paintable = strip->AddComponent<PaintableTexture>();
        paintable->width = 10;
        paintable->height = 1;
        auto* counter = strip->AddComponent<ChangeCounter>();
        counter->paintable = paintable;
        strip->SetActive(true);
        SetChanged(*counter, changed);
        return counter;
    }
    static void SetChanged(ChangeCounter& counter, int changed) {
        auto reference = Texture2D::Create(10, 1);
        for (int x = 0; x < 10; ++x) {
            // White texels differ from the strip's unpainted content and transparent ones match
            // it. With changed = 7, the texels 0 to 6 count and the ratio is 0.7.
            reference->SetPixel(x, 0, x < changed ? Color::white() : Color(0, 0, 0, 0));
        }
        reference->Apply();
        counter.SetReferenceTexture(reference);
        // The count has to be taken again after the reference is swapped, which also lets a test
        // raise the ratio midway.
        counter.Rebuild();
    }

    glm::vec3 Razor() const { return grass->grassCutPoint->position(); }
    float Heading() const { return grass->razorBase->localEulerAngles().y; }
    // The version grows as the texture is painted, so it shows shaving even where no further texel
    // changes.
    uint64_t GrassVersion() const { return main->_counter->paintable->texture()->version(); }
    int64_t Shaved() const { return main->_counter->changedCount(); }

    GrassCutController_R* grass = nullptr;
};

TEST_F(GrassCutControllerTest, TheGrassStageOpensWithTheRazorRigAndOnlyTheGrassCounterCounting) {
    EXPECT_TRUE(main->grassStageBase->activeInHierarchy());
    EXPECT_TRUE(grass->razorBase->gameObject()->activeInHierarchy());
    EXPECT_TRUE(main->_counter->enabled());
    EXPECT_GT(main->_counter->maskedCount(), 0);
    // The two ratios are equal when no other counter contributes to the total.
    EXPECT_FLOAT_EQ(ChangeCounter::TotalRatio(), main->_counter->ratio())
        << "the tufting counter must not count into the stage's ratio";
}

TEST_F(GrassCutControllerTest, ARatioOfExactlyNineTenthsDoesNotEndTheStageAndAboveEndsItOnce) {
    // Nine of ten texels sit exactly on the threshold, which must be passed and not just reached.
    // The tenth texel lifts the ratio to 1.
    ChangeCounter* counter = StripCounter(9);
    ASSERT_FLOAT_EQ(ChangeCounter::TotalRatio(), 0.9f);
    Frames(30);
    EXPECT_EQ(main->curStage(), Stage::GrassCut);
    EXPECT_EQ(RaisedCount(MyEventType::OnGrassStageEnd), 0);

    SetChanged(*counter, 10);
    Frames(1);
    EXPECT_EQ(main->curStage(), Stage::Exhibit);
    EXPECT_FALSE(main->grassStageBase->activeSelf());
    // The ratio stays above the threshold during these frames, so an end raised on each frame
    // would be counted here.
    Frames(30);
    EXPECT_EQ(RaisedCount(MyEventType::OnGrassStageEnd), 1);
}

// No interstitial is ready in the stand-ins, so the sequence follows the end at once: the sweep
// for 1 s, then 1 s later the exhibit start.
TEST_F(GrassCutControllerTest, TheEndRunsTheSweepForASecondAndStartsTheExhibitASecondLater) {
    StripCounter(10);
    // Taken before the frame that ends the stage, as the sweep may start to move within it.
    glm::vec3 sweepFrom = grass->autoCutPoint->position();
    Frames(1);
    double endedAt = engine.time().time;
    ASSERT_EQ(main->curStage(), Stage::Exhibit);
    EXPECT_TRUE(grass->autoGrassCutTrigger);
    EXPECT_TRUE(main->vfx_GrassEnd->isPlaying());

    // The limit of 3 s lets the test fail on the checks below instead of looping for ever when the
    // sweep does not stop.
    while (grass->autoGrassCutTrigger && engine.time().time - endedAt < 3) {
        Frames(1);
    }
    EXPECT_NEAR(engine.time().time - endedAt, 1.0, 0.04);
    // One second of sweeping covers about 15 units.
    EXPECT_NEAR(glm::length(grass->autoCutPoint->position() - sweepFrom), 15, 0.5);
    EXPECT_EQ(RaisedCount(MyEventType::OnExhibitStageStart), 0);
    while (RaisedCount(MyEventType::OnExhibitStageStart) == 0 && engine.time().time - endedAt < 3) {
        Frames(1);
    }
    EXPECT_NEAR(engine.time().time - endedAt, 2.0, 0.04);
    // Runs on well past the start, to show that the sequence does not raise it a second time.
    Frames(120);
    EXPECT_EQ(RaisedCount(MyEventType::OnExhibitStageStart), 1);
}

TEST_F(GrassCutControllerTest, AStaleStageEndIsIgnored) {
    StripCounter(10);
    Frames(1);
    ASSERT_EQ(main->curStage(), Stage::Exhibit);
    // Raised by hand when the stage has already moved on. The 150 frames leave time for a second
    // finishing sequence to show itself as another exhibit start.
    EventCenter::Instance().Invoke(MyEventType::OnGrassStageEnd);
    Frames(150);
    EXPECT_EQ(main->curStage(), Stage::Exhibit);
    EXPECT_EQ(RaisedCount(MyEventType::OnExhibitStageStart), 1) << "one finishing sequence only";
}

TEST_F(GrassCutControllerTest, ADragMovesTheRazorByMoveCoeffPerPixelAndSlowStepsOnlyPaint) {
    glm::vec3 start = Razor();
    Down({500, 900});
    Move({520, 930});
    glm::vec3 moved = Razor() - start;
    // Screen x maps to world x and screen y to world z: 20 and 30 pixels, each times the move
    // coefficient. The height stays put.
    EXPECT_NEAR(moved.x, 20 * main->moveCoeff(), 1e-4);
    EXPECT_NEAR(moved.z, 30 * main->moveCoeff(), 1e-4);
    EXPECT_NEAR(moved.y, 0, 1e-6);

    glm::vec3 resting = Razor();
    uint64_t before = GrassVersion();
    // The twenty steps add up to 100 pixels, far more than the 20 that moved the razor above, so a
    // controller that summed small steps would move it here.
    for (int i = 1; i <= 20; ++i) {
        Move({520.0f + 5.0f * i, 930});
    }
    EXPECT_EQ(Razor(), resting) << "5 px steps are dropped, not added up";
    EXPECT_GE(GrassVersion(), before + 20) << "the razor keeps shaving where it rests";
}

TEST_F(GrassCutControllerTest, TheRazorNeverLeavesTheRug) {
    Down({540, 960});
    // The targets push past the right edge, then the far one, then the opposite corner. The rug
    // reaches 5 units from its centre on both axes, and the clamp has to hold on each of them.
    for (glm::vec2 to : {glm::vec2(5000, 960), glm::vec2(5000, 9000), glm::vec2(-5000, -9000)}) {
        Move(to);
        glm::vec3 at = Razor();
        EXPECT_LE(std::abs(at.x), 5.0f + 1e-4f);
        EXPECT_LE(std::abs(at.z), 5.0f + 1e-4f);
    }
}

TEST_F(GrassCutControllerTest, AReversalTurnsTheRazorOverSeveralStepsAtTheFastestTurn) {
    Down({540, 960});
    // Three moves up the screen settle a heading first. The loop below then drags the opposite
    // way, from y = 1000 downwards.
    for (int i = 1; i <= 3; ++i) {
        Move({540, 960.0f + 20 * i});
    }
    float heading = Heading();
    // The most the razor may turn in one step: 0.02 s at 360 degrees a second is 7.2 degrees, plus
    // a little for rounding.
    float limit = Time::fixedDeltaTime() * grass->maxAngularSpeed + 1e-3f;
    int steps = 0;
    for (int i = 1; i <= 40; ++i) {
        Move({540, 1020.0f - 20 * i});
        // The remainder folds the difference into -180 to 180, so passing from 358 to 5 counts as
        // 7 degrees and not 353.
        float turned = std::abs(std::remainder(Heading() - heading, 360.0f));
        EXPECT_LE(turned, limit);
        heading = Heading();
        steps += turned > 0.01f;
    }
    // Half a turn takes 180 / 7.2 = 25 full steps. The lower bound of 20 leaves room for the
    // heading reached before the reversal.
    EXPECT_GE(steps, 20) << "half a turn at 7.2 degrees a step";
}

TEST_F(GrassCutControllerTest, LiftingStopsBuzzSpraysAndShavingAndTheNextPressDoesNotJump) {
    GameObject* sound = GameObject::Create("AudioManager");
    auto* player = sound->AddComponent<AudioSource>();
    auto* audio = sound->AddComponent<AudioManager>();
    audio->sFXPlayer = player;
    Frames(1);
    Down({540, 960});
    Frames(3);
    EXPECT_TRUE(grass->grassCutVFX->isEmitting());
    EXPECT_TRUE(audio->SFXIsPlaying()) << "the razor buzzes";
    Lift();
    EXPECT_FALSE(grass->isPressing);
    EXPECT_FALSE(grass->grassCutVFX->isEmitting());
    EXPECT_FALSE(audio->SFXIsPlaying());
    // Taken after the lift. Ten frames without a finger must add no shaved texel.
    int64_t shaved = Shaved();
    glm::vec3 at = Razor();
    Frames(10);
    EXPECT_EQ(Shaved(), shaved);

    // Far from the last touch at (540, 960). If the old finger position were kept, the razor would
    // leap by the difference.
    Down({800, 400});
    Frames(3);
    EXPECT_EQ(Razor(), at) << "the press starts from the finger's new place";
    EXPECT_TRUE(grass->grassCutVFX4->isEmitting());
}

TEST_F(GrassCutControllerTest, TheHapticTicksAboutEveryHalfSecondOfPressingAcrossStrokes) {
    auto softTicks = [this] {
        const auto& plays = sdk->haptics().plays();
        return std::count_if(plays.begin(), plays.end(), [](const HapticPlay& play) {
            return play.kind == HapticKind::SoftImpact;
        });
    };
    Down({540, 960});
    // The press itself takes the first of the 60 frames. Ticks fall due at about 0.5 and 1 s,
    // which makes two.
    Frames(59, 0.02); // 1.2 s pressed
    Lift();
    // Two seconds without a finger would hold four more ticks if the timer ran on between strokes.
    Frames(100, 0.02);
    EXPECT_EQ(softTicks(), 2);
    Down({540, 960});
    Frames(29, 0.02); // 0.6 s more: the rhythm goes on from where it stopped
    EXPECT_EQ(softTicks(), 3);
}

// The cast gives null when the panel is of another type, so each caller asserts the result before
// using it.
GrassStagePanel* Panel() {
    return dynamic_cast<GrassStagePanel*>(
        UIManager::Instance().LoadUIBase(PanelName::GrassStagePanel));
}

TEST_F(GrassCutControllerTest, ThePanelShowsTheShavedShareAndItsHintGoesOnTheFirstTouch) {
    GrassStagePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Gives the panel time to finish appearing before its parts are checked.
    Frames(30);
    EXPECT_TRUE(OnScreen(panel->group_progressRoot));
    EXPECT_FALSE(OnScreen(panel->img_progressFill)) << "an empty bar";
    EXPECT_TRUE(OnScreen(panel->group_tipRoot));
    EXPECT_TRUE(OnScreen(panel->btn_done));
    EXPECT_EQ(panel->txt_progressFill->text(), "0%");

    // Seven of ten shows a clear share in text and bar while staying below the threshold that
    // would close the panel.
    StripCounter(7);
    Frames(1);
    EXPECT_EQ(panel->txt_progressFill->text(), "70%");
    EXPECT_FLOAT_EQ(panel->img_progressFill->fillAmount(), 0.7f);
    EXPECT_TRUE(OnScreen(panel->img_progressFill));

    Down({540, 960});
    Frames(30);
    EXPECT_FALSE(OnScreen(panel->group_tipRoot));
    EXPECT_TRUE(OnScreen(panel->img_progressFill));
}

TEST_F(GrassCutControllerTest, TheButtonOnlyGivesFeedbackAndTheEndClosesThePanel) {
    GrassStagePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Frames(30);
    size_t haptics = sdk->haptics().plays().size();
    Tap(std::string("UIManagerCanvas/Normal/GrassStagePanel/buttonCanvas/btn_done"));
    EXPECT_GT(sdk->haptics().plays().size(), haptics);
    // The tap gives a haptic but does not end the stage. That is left to the ratio.
    EXPECT_EQ(main->curStage(), Stage::GrassCut);

    StripCounter(10);
    Frames(1);
    ASSERT_EQ(main->curStage(), Stage::Exhibit);
    EXPECT_TRUE(OnScreen(panel->group_progressRoot)) << "it fades out first";
    // The panel is still visible one frame after the end and must be inactive, not merely faded,
    // after these thirty.
    Frames(30);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(OnScreen(panel->group_progressRoot));
}

TEST_F(GrassCutControllerTest, ClosingTheGrassShadowSwitchesItOffAndLogsTheKeywordsThatWereOn) {
    Material& material = *main->mr_grass->material();
    // Keyword and float are both switched on first, so that closing the shadow has something to
    // undo and a keyword to log.
    material.EnableKeyword("USE_SC");
    material.SetFloat("_UseShadowCast", 1);
    main->CloseGrassPlaneShadowCast();
    EXPECT_FALSE(material.IsKeywordEnabled("USE_SC"));
    EXPECT_EQ(material.GetFloat("_UseShadowCast"), 0);
    EXPECT_TRUE(Log::Contains(fmt::format(GrassPlane::kKeywordLog, "USE_SC"), LogLevel::Info));
}

// The function under test is static, so the bare engine is enough and no scene is loaded.
class GrassCutTurn : public EngineTest {};

TEST_F(GrassCutTurn, TurnsTheShortestWayAtMostOneStepsWorth) {
    struct Case {
        // With 360 degrees a second and a step of 0.02 s the limit is 7.2 degrees. From 350 to 10
        // the short way is +20, cut to 357.2, and from 10 to 350 it is -20, giving 2.8. From 0 to
        // 3 lies within the limit and arrives at once. Results below zero are not wrapped, as -7.2
        // shows.
        float before, after, expected;
    } cases[] = {{0, 90, 7.2f},   {0, -90, -7.2f}, {350, 10, 357.2f},
                 {10, 350, 2.8f}, {0, 3, 3},       {170, -170, 177.2f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(GrassCutController_R::RemoveJittersAngles(c.before, c.after, 360), c.expected,
                    1e-3)
            << c.before << " -> " << c.after;
    }
}

} // namespace
} // namespace pc::test
