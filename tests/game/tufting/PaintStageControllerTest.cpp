/*
 * Simulated touches drive the tufting stage through strokes, undo, fill mode, camera views, the
 * loop sound, pause and stage end. A test puts a finger at a rug coordinate, steps frames, then
 * reads the controller's state, the rug's texels and the raised events. A touch acts only at the
 * next stepped frame, so Frames must follow Down, Move and Up before a check. Button presses
 * arrive as EventCenter events instead, and their effects are checked with no frame between, so
 * the handlers must act at once. PaintStageViewsTest adds cameras and a sound player to the base
 * stage.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/paint/PaintMask.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/flow/VcamController.h"
#include "game/tufting/PaintCameraMove.h"
#include "game/tufting/PaintStageFixture.h"

namespace pc::test {
namespace {

// The areas are u < 0.25 and u > 0.75, so 0.1 and 0.9 lie well inside one each and 0.5 lies in
// neither. On the rug these are x = -4, 4 and 0.
constexpr glm::vec2 kLeft{0.1f, 0.5f};
constexpr glm::vec2 kRight{0.9f, 0.5f};
constexpr glm::vec2 kMiddle{0.5f, 0.5f};

// Counts over the whole record of raised events, so a result of 1 after two strokes means the
// second stroke did not announce again.
int Raised(MyEventType type) {
    const auto& raised = EventCenter::Instance().raised();
    return static_cast<int>(std::count_if(
        raised.begin(), raised.end(), [type](const auto& event) { return event.type == type; }));
}

// Warm-up

TEST_F(PaintStageTest, ALiftBeforeTheWarmUpEndsPaintsNothingAndStoresNoUndoPoint) {
    Down(ScreenAt(kLeft));
    // Touch-down, a held step, then painting begins; the frame of the lift still counts, so
    // the warm-up has lasted exactly its length then, which is not yet past it.
    Frames(5, kFrame);
    ASSERT_TRUE(controller->isPainting());
    Up();
    Frames(1, kFrame);
    // Painting begins on the third frame after the touch, so frames three to six add 4 x 0.25 =
    // 1.0. Completion needs more than 1.0, which a finger still held would reach on the seventh
    // frame.
    EXPECT_FLOAT_EQ(controller->slidingTimer(), 1.0f);
    EXPECT_FALSE(controller->progressSlidingCompelete());
    Frames(1, kFrame);
    EXPECT_FALSE(controller->isPainting());
    EXPECT_EQ(controller->slidingTimer(), 0);
    EXPECT_EQ(PaintedTexels(), 0);
    // The undo point is stored only once the warm-up is past. Storing it at touch-down would leave
    // an undo step that takes back nothing.
    EXPECT_EQ(paint->storedStateCount(), 0);
    EXPECT_EQ(controller->strokeCount(), 0);
    EXPECT_EQ(Raised(MyEventType::FirstPainting), 0);
}

TEST_F(PaintStageTest, TheFirstFramePastTheWarmUpStoresTheUndoPointAndAnnouncesTheFirstTufting) {
    HoldThroughWarmUp(kLeft);
    EXPECT_EQ(paint->storedStateCount(), 1);
    EXPECT_EQ(controller->strokeCount(), 1);
    EXPECT_GT(AlphaAt(kLeft), 0);
    Up();
    // The frame of the lift still counts towards the stroke and the next one ends it. Two frames
    // are therefore needed before another Down can begin a separate stroke.
    Frames(2, kFrame);

    HoldThroughWarmUp(kRight);
    Up();
    Frames(2, kFrame);
    EXPECT_EQ(controller->strokeCount(), 2);
    EXPECT_EQ(paint->storedStateCount(), 2);
    EXPECT_EQ(Raised(MyEventType::FirstPainting), 1);
}

TEST_F(PaintStageTest, AFingerHeldOffTheRugStartsNoStrokeUntilItReachesTheRug) {
    // The first stroke leaves the cursor over the left area; its undo leaves the rug bare.
    HoldThroughWarmUp(kLeft);
    Up();
    Frames(2, kFrame);
    EventCenter::Instance().Invoke(MyEventType::OnUndoButtonClick);
    ASSERT_EQ(PaintedTexels(), 0);
    // Read after the undo, so the later check compares against whatever the undo left in the store
    // and not a fixed number.
    int states = paint->storedStateCount();

    // Beyond the rug's far edge, still on the screen.
    glm::vec2 offRug = ScreenAt({0.5f, 1.3f});
    // v = 1.3 is z = 10 x 0.8 = 8, past the rug's edge at 5. The guard makes sure the finger is
    // refused for missing the rug and not for leaving the screen.
    ASSERT_TRUE(Rect(0, 0, 1080, 1920).Contains(offRug));
    Down(offRug);
    // Twelve frames are well over the seven that complete a warm-up on the rug, so a timer still
    // at 0 shows that it never started.
    Frames(12, kFrame);
    ASSERT_TRUE(controller->isPainting()) << "the input has begun painting";
    EXPECT_FALSE(controller->progressSlidingCompelete());
    EXPECT_EQ(controller->slidingTimer(), 0);
    EXPECT_EQ(PaintedTexels(), 0);
    EXPECT_EQ(paint->storedStateCount(), states);
    EXPECT_EQ(controller->strokeCount(), 1);

    // Slid onto the rug, the stroke warms up from there and tufts there.
    Move(ScreenAt(kRight));
    // Five frames on the rug bring the timer to 1.25, past the warm-up, and the sixth leaves time
    // to tuft.
    Frames(6, kFrame);
    EXPECT_TRUE(controller->progressSlidingCompelete());
    EXPECT_EQ(controller->strokeCount(), 2);
    EXPECT_GT(AlphaAt(kRight), 0);
    // The cursor rested here when the finger came down, so paint at this spot would mean the
    // stroke had begun at the cursor's old place.
    EXPECT_EQ(AlphaAt(kLeft), 0);
}

// Areas

TEST_F(PaintStageTest, AStrokeStartedOutsideTheAreasPaintsOnlyInsideTheFirstAreaItMeets) {
    HoldThroughWarmUp(kMiddle);
    Frames(2, kFrame);
    EXPECT_EQ(PaintedTexels(), 0);
    EXPECT_EQ(controller->curMaskArea(), nullptr);

    Move(ScreenAt(kLeft));
    // Three frames are the fewest that leave paint: one moves the cursor into the area, one finds
    // the area, and one paints.
    Frames(3, kFrame);
    Move(ScreenAt(kRight));
    Frames(3, kFrame);
    Up();
    Frames(1, kFrame);

    EXPECT_GT(AlphaAt(kLeft), 0.9f);
    EXPECT_EQ(AlphaAt(kMiddle), 0);
    EXPECT_EQ(AlphaAt(kRight), 0);
}

TEST_F(PaintStageTest, OnTheFrameAnAreaIsFoundTheCursorNeitherMovesNorPaints) {
    HoldThroughWarmUp(kMiddle);
    Move(ScreenAt(kLeft));
    Frames(1, kFrame); // seeking: the cursor follows the finger into the area
    ASSERT_EQ(controller->curMaskArea(), nullptr);
    glm::vec3 reached = cursor->position();

    // The finger moves on within the same area, so a cursor that still followed on the finding
    // frame would leave its old position and fail the exact comparison.
    Move(ScreenAt({0.15f, 0.5f}));
    Frames(1, kFrame); // the area is found
    ASSERT_NE(controller->curMaskArea(), nullptr);
    EXPECT_EQ(cursor->position(), reached);
    EXPECT_EQ(PaintedTexels(), 0);

    Frames(1, kFrame);
    EXPECT_NE(cursor->position(), reached);
    EXPECT_GT(PaintedTexels(), 0);
}

TEST_F(PaintStageTest, WhereAreasOverlapTheStrokeKeepsToTheLastAreaListedAlone) {
    auto level = MakeLevel();
    // The masks overlap for u between 0.4 and 0.6, so the middle lies in both. Then 0.7 is only in
    // the second and 0.2 only in the first, which shows which of them limits the stroke.
    level->allFillMaskTex = {MaskTexture(16, [](float u, float) { return u < 0.6f; }),
                             MaskTexture(16, [](float u, float) { return u > 0.4f; })};
    controller->InitCase(*level);

    HoldThroughWarmUp(kMiddle);
    ASSERT_EQ(controller->curMaskArea(), controller->allActiveMask()[1].Get());
    Move(ScreenAt({0.7f, 0.5f}));
    Frames(3, kFrame);
    Move(ScreenAt({0.2f, 0.5f}));
    Frames(3, kFrame);

    EXPECT_GT(AlphaAt({0.7f, 0.5f}), 0.9f);
    EXPECT_EQ(AlphaAt({0.2f, 0.5f}), 0);
}

TEST_F(PaintStageTest, ALevelSetUpUsesOnlyTheSlotsItNeedsAndRefusesMoreMasksThanSlots) {
    const auto& slots = controller->sceneMasks;
    ASSERT_EQ(controller->allActiveMask().size(), 2u);
    EXPECT_TRUE(slots[1]->gameObject()->activeSelf());
    EXPECT_FALSE(slots[2]->gameObject()->activeSelf());

    auto crowded = MakeLevel();
    // One mask more than there are slots. The refusal must leave the earlier level's two areas
    // active, not fill the slots and drop the rest.
    crowded->allFillMaskTex.assign(slots.size() + 1, crowded->defalutMaskTex);
    Log::ClearCapture();
    controller->InitCase(*crowded);
    EXPECT_TRUE(Log::Contains(fmt::format(PaintStageController::kTooManyMasksLog, slots.size()),
                              LogLevel::Error));
    EXPECT_EQ(controller->allActiveMask().size(), 2u);
    EXPECT_FALSE(slots[2]->gameObject()->activeSelf());
}

// Undo and start over

TEST_F(PaintStageTest, AnUndoTakesBackOneWholeStrokeAndAfterAStartOverNothing) {
    HoldThroughWarmUp(kLeft);
    Up();
    Frames(2, kFrame);
    HoldThroughWarmUp(kRight);
    // The stroke is drawn on to a second spot, so the undo has to clear both places in one step
    // while the earlier left stroke stays.
    Move(ScreenAt({0.85f, 0.3f}));
    Frames(3, kFrame);
    Up();
    Frames(2, kFrame);
    ASSERT_GT(AlphaAt(kRight), 0);

    EventCenter::Instance().Invoke(MyEventType::OnUndoButtonClick);
    EXPECT_EQ(AlphaAt(kRight), 0);
    EXPECT_EQ(AlphaAt({0.85f, 0.3f}), 0);
    EXPECT_GT(AlphaAt(kLeft), 0.9f);

    // This event clears the whole rug, the left stroke included. The undo after it must not bring
    // that stroke back, so the stored states have to go as well.
    EventCenter::Instance().Invoke(MyEventType::OnRedoButtonClick);
    EXPECT_EQ(PaintedTexels(), 0);
    EventCenter::Instance().Invoke(MyEventType::OnUndoButtonClick);
    EXPECT_EQ(PaintedTexels(), 0);
}

// Fill mode

TEST_F(PaintStageTest, TheFillGridKeepsOnlyPointsOverAnAreaAndSaysHowMany) {
    // The list is a copy, but its entries refer to the same Transforms, so the move below also
    // shifts the marker held by main. Going from x = 5 to 15 stretches that side from 10 units to
    // 20.
    std::vector<Ref<Transform>> markers = main->quadPos;
    // Rows now step two units, so the grid's far half lies beyond the rug.
    markers[2]->SetPosition({15, 0.1f, 5});
    Log::ClearCapture();
    controller->InitFillPaintPoints(markers);

    const auto& points = controller->points();
    ASSERT_EQ(points.size(), controller->pointsCoords().size());
    EXPECT_GT(points.size(), 30u);
    EXPECT_LT(points.size(), 70u);
    for (const glm::vec3& point : points) {
        EXPECT_LE(point.x, 5.0f);
    }
    EXPECT_TRUE(Log::Contains(fmt::format(PaintStageController::kFillPointsLog, points.size()),
                              LogLevel::Info));
}

TEST_F(PaintStageTest, AFillStrokeStampsItsAreaPointByPointAndAnUndoStartsItAgain) {
    EventCenter::Instance().Invoke(MyEventType::OnChooseFillDecal);
    HoldThroughWarmUp(kLeft);
    // Kept for the checks after the lift and the undo, which read this area's own counter whatever
    // the controller's current area is by then.
    TriggerArea* area = controller->curMaskArea();
    ASSERT_NE(area, nullptr);
    int progress = area->fillPointCount;
    Frames(1, kFrame);
    EXPECT_GT(area->fillPointCount, progress);

    Frames(60, kFrame);
    int finished = area->fillPointCount;
    int painted = PaintedTexels();
    // The finger is still down, yet neither the counter nor the rug may change: a finished fill
    // must not start over or run past its last point.
    Frames(5, kFrame);
    EXPECT_EQ(area->fillPointCount, finished);
    EXPECT_EQ(PaintedTexels(), painted);
    // The finger stays at (0.1, 0.5), so paint here comes from the grid points and not from the
    // touch.
    EXPECT_GT(AlphaAt({0.2f, 0.8f}), 0.9f);
    EXPECT_EQ(AlphaAt(kRight), 0);
    Up();
    Frames(2, kFrame);

    ASSERT_EQ(controller->fillModeMaskHistory().size(), 1u);
    EventCenter::Instance().Invoke(MyEventType::OnUndoButtonClick);
    EXPECT_TRUE(controller->fillModeMaskHistory().empty());
    // The counter must go back to 0 along with the paint. Otherwise the next fill would go on from
    // the end and leave the area bare.
    EXPECT_EQ(area->fillPointCount, 0);
    EXPECT_EQ(PaintedTexels(), 0);
}

// The frame rate, the views, the loop sound, the pause and the stage's end

/// The world point of the rug under a texture coordinate, at the cursor's height over it.
glm::vec2 RugPoint(glm::vec2 uv) {
    return {10 * (uv.x - 0.5f), 10 * (uv.y - 0.5f)};
}

// Drops the height, so distances are measured in the rug's plane. The result's y holds the world
// z, matching RugPoint.
glm::vec2 Flat(const glm::vec3& point) {
    return {point.x, point.z};
}

TEST_F(PaintStageTest, AtSixtyFramesASecondTheCursorClosesAQuarterOfTheWayEachFrame) {
    HoldThroughWarmUp(kMiddle);
    ASSERT_EQ(controller->curMaskArea(), nullptr) << "the stroke is seeking: the cursor follows";
    ASSERT_LT(glm::distance(Flat(cursor->position()), RugPoint(kMiddle)), 0.01f);

    glm::vec2 aimed = RugPoint({0.5f, 0.2f});
    Move(ScreenAt({0.5f, 0.2f}));
    Frames(1, 1.0 / 60);
    // The share is 15 x 1/60 = 0.25. From z = 0 towards -3 the first frame gives -0.75 and the
    // second -1.3125, as each step takes a quarter of what remains.
    glm::vec2 expected = glm::mix(RugPoint(kMiddle), aimed, 15.0f / 60.0f);
    EXPECT_LT(glm::distance(Flat(cursor->position()), expected), 0.02f);
    Frames(1, 1.0 / 60);
    expected = glm::mix(expected, aimed, 15.0f / 60.0f);
    EXPECT_LT(glm::distance(Flat(cursor->position()), expected), 0.02f);
    Frames(40, 1.0 / 60);
    EXPECT_LT(glm::distance(Flat(cursor->position()), aimed), 0.01f);
}

/// The stage with the game's five views on a switcher, and the sound player.
class PaintStageViewsTest : public PaintStageTest {
protected:
    void SetUp() override {
        // The base set-up must run first, because the views copy its camera's position and the
        // loop clip is given to its controller.
        PaintStageTest::SetUp();
        auto* switcher = GameObject::Create("VcamController")->AddComponent<VcamController>();
        // Every view where the stage's camera is, so the brain leaves the camera in place.
        for (int i = 0; i < 5; ++i) {
            GameObject* view = GameObject::Create("vcam" + std::to_string(i));
            view->transform()->SetPosition(camera->transform()->position());
            view->transform()->SetRotation(camera->transform()->rotation());
            switcher->allVcams.push_back(view->AddComponent<VirtualCamera>());
        }
        brain = camera->gameObject()->AddComponent<CameraBrain>();
        switcher->vcamBrain = brain;
        switcher->SwitchCamera(kPaintVcam, BlendStyle::Cut, 0);

        GameObject* audioObject = GameObject::Create("AudioManager");
        player = audioObject->AddComponent<AudioSource>();
        audioObject->AddComponent<AudioManager>()->sFXPlayer = player;
        controller->sfx_tuftingLoop = {
            AudioClip::Create("tuftingLoop", PcmData{std::vector<float>(8000), 1, 8000}), 1};
    }

    /// The view with the highest priority.
    int Live() const {
        // The result is an index into allVcams, comparable with kPaintVcam and the like. On equal
        // priorities the earliest view is returned.
        const auto& vcams = VcamController::Instance()->allVcams;
        auto top = std::max_element(vcams.begin(), vcams.end(), [](const auto& a, const auto& b) {
            return a->priority() < b->priority();
        });
        return static_cast<int>(top - vcams.begin());
    }
    bool LoopPlaying() const {
        return player->isPlaying() && player->loop() && player->clip() &&
               player->clip()->name() == "tuftingLoop";
    }

    CameraBrain* brain = nullptr;
    AudioSource* player = nullptr;
};

TEST_F(PaintStageViewsTest, AFillStrokeSeeksItsAreaInTheFillViewAndReturnsOnTheLift) {
    EventCenter::Instance().Invoke(MyEventType::OnChooseFillDecal);
    HoldThroughWarmUp(kMiddle);
    EXPECT_EQ(Live(), kFillVcam);
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::EaseIn);
    EXPECT_FLOAT_EQ(brain->defaultBlend.duration, 0.2f);
    Move(ScreenAt(kLeft));
    Frames(3, kFrame);
    ASSERT_NE(controller->curMaskArea(), nullptr);
    EXPECT_EQ(Live(), kFillVcam) << "found, the area fills in the same view";
    Up();
    Frames(2, kFrame);
    EXPECT_EQ(Live(), kPaintVcam);
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::EaseIn);

    // A point stroke leaves the view as it is.
    EventCenter::Instance().Invoke(MyEventType::OnPaintDecalRadiusChange, 1.2f);
    // The knife view is neither the paint nor the fill view, so a switch at the start of the
    // stroke or on its lift would show.
    VcamController::Instance()->SwitchCamera(kKnifeVcam, BlendStyle::Cut, 0);
    HoldThroughWarmUp(kMiddle);
    Up();
    Frames(2, kFrame);
    EXPECT_EQ(Live(), kKnifeVcam);
}

TEST_F(PaintStageViewsTest, TheLoopSoundsFromTheWarmUpUntilTheStrokesAreaEnds) {
    Down(ScreenAt(kLeft));
    Frames(6, kFrame);
    ASSERT_FALSE(controller->progressSlidingCompelete());
    EXPECT_FALSE(LoopPlaying()) << "not during the warm-up";
    Frames(1, kFrame);
    ASSERT_TRUE(controller->progressSlidingCompelete());
    EXPECT_TRUE(LoopPlaying());

    // A colour chosen mid-stroke ends its area and the loop; the stroke tufts on in silence.
    EventCenter::Instance().Invoke(MyEventType::OnPaintDecalColorChange, Color(1, 0, 0, 1));
    EXPECT_FALSE(LoopPlaying());
    Frames(3, kFrame);
    EXPECT_NE(controller->curMaskArea(), nullptr);
    EXPECT_FALSE(LoopPlaying());
    Up();
    Frames(2, kFrame);

    HoldThroughWarmUp(kRight);
    EXPECT_TRUE(LoopPlaying());
    Up();
    Frames(2, kFrame);
    EXPECT_FALSE(LoopPlaying());
}

TEST_F(PaintStageViewsTest, WhilePausedAHeldFingerIsIgnoredAndOnResumeItTufts) {
    EventCenter::Instance().Invoke(MyEventType::StartNewGuide);
    ASSERT_TRUE(controller->isGamePause());
    Down(ScreenAt(kLeft));
    // Ten frames would be enough to finish a warm-up and paint, so the bare rug is due to the
    // pause. The finger stays down, and the resumed stroke needs no second touch.
    Frames(10, kFrame);
    EXPECT_FALSE(controller->isPainting());
    EXPECT_EQ(PaintedTexels(), 0);

    EventCenter::Instance().Invoke(MyEventType::ResumeMainGame);
    EXPECT_FALSE(controller->isGamePause());
    Frames(8, kFrame);
    EXPECT_TRUE(controller->progressSlidingCompelete());
    Frames(2, kFrame);
    EXPECT_GT(AlphaAt(kLeft), 0);
}

TEST_F(PaintStageViewsTest, TheStageEndEndsTheStrokesAreaAndResetsTheInputsCamera) {
    PaintCameraMove& input = *controller->paintCameraControl;
    // The starting offset differs from oriCameraPos and the distance is not 0, so the final checks
    // can pass only if the stage end really resets both.
    input.oriCameraPos = {1, 2, 3};
    input.m_CameraOffset = {7, 8, 9};
    input.distance = 12;
    HoldThroughWarmUp(kLeft);
    Frames(1, kFrame);
    TriggerArea* area = controller->curMaskArea();
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(LoopPlaying());

    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    EXPECT_EQ(controller->curMaskArea(), nullptr);
    EXPECT_FALSE(area->mask->enabled());
    EXPECT_TRUE(controller->defaultMask->enabled());
    EXPECT_FALSE(LoopPlaying());
    EXPECT_EQ(input.distance, 0);
    EXPECT_EQ(input.m_CameraOffset, glm::vec3(1, 2, 3));
}

} // namespace
} // namespace pc::test
