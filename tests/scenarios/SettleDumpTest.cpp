/*
 * Takes a settlement from before its panel opens to a declined reward, building a new dump after
 * each step. Content records, panel templates and the data model are registered first, since the
 * panel is then opened through UIManager and filled from them. The panel's click handlers are
 * called directly, and frames are run only where an animation has to pass.
 */
#include <memory>

#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "common/GameTest.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/economy/GameSettlePanel.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/RewardItem.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {
namespace {

using SettleDumpTest = GameTest;

// The dump follows the settlement: its view, the reward on screen, what is still due and
// what it offered, and the missed queue.
TEST_F(SettleDumpTest, TheDumpShowsTheSettlementsViewAndRewards) {
    StartSdk();
    engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
    RegisterContentRecords(engine.resources());
    RegisterPanelTemplates(engine.templates());
    ModelManager::Register(std::make_unique<GameDataModel>());
    nlohmann::json dump = BuildStateDump();
    EXPECT_EQ(dump["settle"]["view"], "none");
    EXPECT_EQ(dump["rewards"]["missed"], nlohmann::json::array());

    ModelManager::GetModel<GameDataModel>()->LevelCount = 1; // one reward due
    UIManager::Instance().OpenUI(PanelName::GameSettlePanel);
    GameSettlePanel* panel = GameSettlePanel::Instance();
    ASSERT_NE(panel, nullptr);
    // Copied now, while the item is on top of the stack: declining it later takes it off, and the
    // name is still needed for comparison.
    std::string due = panel->rewardItems.top()->itemName;
    dump = BuildStateDump();
    EXPECT_EQ(dump["settle"]["view"], "settle");
    EXPECT_EQ(dump["settle"]["reward"], nullptr);
    EXPECT_EQ(dump["rewards"]["offered"], nlohmann::json::array({due}));
    EXPECT_EQ(dump["rewards"]["due"], nlohmann::json::array({due}));

    panel->OnBtnNextClick();
    // Converts the fill time from seconds to frames at 60 a second, with five spare frames because
    // the cast rounds down; a fill of 1.5 s would give 95.
    Frames(static_cast<int>(panel->fillTimer * 60) + 5);
    dump = BuildStateDump();
    EXPECT_EQ(dump["settle"]["view"], "reward");
    EXPECT_EQ(dump["settle"]["reward"], due);
    EXPECT_EQ(dump["settle"]["canClick"], true);

    // Declining moves the item from due to the end of the missed queue, while offered keeps
    // listing it.
    panel->OnBtnNoThanksClick();
    dump = BuildStateDump();
    EXPECT_EQ(dump["rewards"]["due"], nlohmann::json::array());
    // Behind the first level's reward, whose turn passed unclaimed.
    EXPECT_EQ(dump["rewards"]["missed"], nlohmann::json::array({"tote bag", due}));
    EXPECT_EQ(dump["rewards"]["offered"], nlohmann::json::array({due}));
}

} // namespace
} // namespace pc::test
