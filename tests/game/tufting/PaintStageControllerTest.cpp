#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/EventCenter.h"
#include "game/tufting/PaintStageFixture.h"

namespace pc::test {
namespace {

constexpr glm::vec2 kLeft{0.1f, 0.5f};
constexpr glm::vec2 kRight{0.9f, 0.5f};
constexpr glm::vec2 kMiddle{0.5f, 0.5f};

int Raised(MyEventType type) {
    const auto& raised = EventCenter::Instance().raised();
    return static_cast<int>(std::count_if(
        raised.begin(), raised.end(), [type](const auto& event) { return event.type == type; }));
}

// Warm-up

TEST_F(PaintStageTest, ALiftBeforeTheWarmUpEndsPaintsNothingAndStoresNoUndoPoint) {
    Down(kLeft);
    // Touch-down, a held step, then painting begins; the frame of the lift still counts, so
    // the warm-up has lasted exactly its length then, which is not yet past it.
    Frames(5, kFrame);
    ASSERT_TRUE(controller->isPainting());
    Up();
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(controller->slidingTimer(), 1.0f);
    EXPECT_FALSE(controller->progressSlidingCompelete());
    Frames(1, kFrame);
    EXPECT_FALSE(controller->isPainting());
    EXPECT_EQ(controller->slidingTimer(), 0);
    EXPECT_EQ(PaintedTexels(), 0);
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
    int states = paint->storedStateCount();

    // Beyond the rug's far edge, still on the screen.
    glm::vec2 offRug = ScreenAt({0.5f, 1.3f});
    ASSERT_TRUE(Rect(0, 0, 1080, 1920).Contains(offRug));
    Input::InjectFingerDown(0, offRug);
    Frames(12, kFrame);
    ASSERT_TRUE(controller->isPainting()) << "the input has begun painting";
    EXPECT_FALSE(controller->progressSlidingCompelete());
    EXPECT_EQ(controller->slidingTimer(), 0);
    EXPECT_EQ(PaintedTexels(), 0);
    EXPECT_EQ(paint->storedStateCount(), states);
    EXPECT_EQ(controller->strokeCount(), 1);

    // Slid onto the rug, the stroke warms up from there and tufts there.
    Move(kRight);
    Frames(6, kFrame);
    EXPECT_TRUE(controller->progressSlidingCompelete());
    EXPECT_EQ(controller->strokeCount(), 2);
    EXPECT_GT(AlphaAt(kRight), 0);
    EXPECT_EQ(AlphaAt(kLeft), 0);
}

// Areas

TEST_F(PaintStageTest, AStrokeStartedOutsideTheAreasPaintsOnlyInsideTheFirstAreaItMeets) {
    HoldThroughWarmUp(kMiddle);
    Frames(2, kFrame);
    EXPECT_EQ(PaintedTexels(), 0);
    EXPECT_EQ(controller->curMaskArea(), nullptr);

    Move(kLeft);
    Frames(3, kFrame);
    Move(kRight);
    Frames(3, kFrame);
    Up();
    Frames(1, kFrame);

    EXPECT_GT(AlphaAt(kLeft), 0.9f);
    EXPECT_EQ(AlphaAt(kMiddle), 0);
    EXPECT_EQ(AlphaAt(kRight), 0);
}

TEST_F(PaintStageTest, OnTheFrameAnAreaIsFoundTheCursorNeitherMovesNorPaints) {
    HoldThroughWarmUp(kMiddle);
    Move(kLeft);
    Frames(1, kFrame); // seeking: the cursor follows the finger into the area
    ASSERT_EQ(controller->curMaskArea(), nullptr);
    glm::vec3 reached = cursor->position();

    Move({0.15f, 0.5f});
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
    level->allFillMaskTex = {MaskTexture(16, [](float u, float) { return u < 0.6f; }),
                             MaskTexture(16, [](float u, float) { return u > 0.4f; })};
    controller->InitCase(*level);

    HoldThroughWarmUp(kMiddle);
    ASSERT_EQ(controller->curMaskArea(), controller->allActiveMask()[1].Get());
    Move({0.7f, 0.5f});
    Frames(3, kFrame);
    Move({0.2f, 0.5f});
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
    crowded->allFillMaskTex.assign(slots.size() + 1, crowded->defalutMaskTex);
    Log::ClearCapture();
    controller->InitCase(*crowded);
    EXPECT_TRUE(Log::Contains(fmt::format("curCaseFillMaskCount is more than {}!!!", slots.size()),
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
    Move({0.85f, 0.3f});
    Frames(3, kFrame);
    Up();
    Frames(2, kFrame);
    ASSERT_GT(AlphaAt(kRight), 0);

    EventCenter::Instance().Invoke(MyEventType::OnUndoButtonClick);
    EXPECT_EQ(AlphaAt(kRight), 0);
    EXPECT_EQ(AlphaAt({0.85f, 0.3f}), 0);
    EXPECT_GT(AlphaAt(kLeft), 0.9f);

    EventCenter::Instance().Invoke(MyEventType::OnRedoButtonClick);
    EXPECT_EQ(PaintedTexels(), 0);
    EventCenter::Instance().Invoke(MyEventType::OnUndoButtonClick);
    EXPECT_EQ(PaintedTexels(), 0);
}

// Fill mode

TEST_F(PaintStageTest, TheFillGridKeepsOnlyPointsOverAnAreaAndSaysHowMany) {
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
    EXPECT_TRUE(
        Log::Contains(fmt::format("FillPaint Points Count:{}", points.size()), LogLevel::Info));
}

TEST_F(PaintStageTest, AFillStrokeStampsItsAreaPointByPointAndAnUndoStartsItAgain) {
    EventCenter::Instance().Invoke(MyEventType::OnChooseFillDecal);
    HoldThroughWarmUp(kLeft);
    TriggerArea* area = controller->curMaskArea();
    ASSERT_NE(area, nullptr);
    int progress = area->fillPointCount;
    Frames(1, kFrame);
    EXPECT_GT(area->fillPointCount, progress);

    Frames(60, kFrame);
    int finished = area->fillPointCount;
    int painted = PaintedTexels();
    Frames(5, kFrame);
    EXPECT_EQ(area->fillPointCount, finished);
    EXPECT_EQ(PaintedTexels(), painted);
    EXPECT_GT(AlphaAt({0.2f, 0.8f}), 0.9f);
    EXPECT_EQ(AlphaAt(kRight), 0);
    Up();
    Frames(2, kFrame);

    ASSERT_EQ(controller->fillModeMaskHistory().size(), 1u);
    EventCenter::Instance().Invoke(MyEventType::OnUndoButtonClick);
    EXPECT_TRUE(controller->fillModeMaskHistory().empty());
    EXPECT_EQ(area->fillPointCount, 0);
    EXPECT_EQ(PaintedTexels(), 0);
}

} // namespace
} // namespace pc::test
