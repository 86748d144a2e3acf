/*
 * Checks that StageMachine moves only when the named starting stage is the current one, and
 * accepts an end only for the current stage and once per entry.
 */
#include "game/flow/StageMachine.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace pc::test {
namespace {

TEST(StageMachineTest, AMoveFromAnotherStageIsRefusedAndTheStageStays) {
    StageMachine stages;
    ASSERT_TRUE(stages.Move(Stage::noStart, Stage::Gallery, 0.5));
    // Drops earlier log lines, so the warning found below comes from the refused move.
    Log::ClearCapture();

    EXPECT_FALSE(stages.Move(Stage::Transition, Stage::KnifeCut, 1.0));

    EXPECT_EQ(stages.current(), Stage::Gallery);
    ASSERT_EQ(stages.changes().size(), 1u);
    EXPECT_EQ(stages.changes()[0].stage, Stage::Gallery);
    EXPECT_EQ(stages.changes()[0].time, 0.5);
    EXPECT_TRUE(Log::Contains("move from Transition to KnifeCut is ignored, the stage is Gallery",
                              LogLevel::Warning));
}

TEST(StageMachineTest, AStageEndIsTakenOnceAndAgainAfterTheStageIsEnteredAnew) {
    StageMachine stages;
    stages.Move(Stage::noStart, Stage::KnifeCut, 0);

    EXPECT_TRUE(stages.End(Stage::KnifeCut, "OnKnifeCutEnd"));
    EXPECT_FALSE(stages.End(Stage::KnifeCut, "OnKnifeCutEnd"));
    // Paint is not the current stage yet. The refusal uses nothing up: the same call succeeds
    // after the move.
    EXPECT_FALSE(stages.End(Stage::Paint, "OnPaintStageEnd"));

    stages.Move(Stage::KnifeCut, Stage::Paint, 1);
    EXPECT_TRUE(stages.End(Stage::Paint, "OnPaintStageEnd"));
}

} // namespace
} // namespace pc::test
