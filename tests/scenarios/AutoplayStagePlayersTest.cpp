#include <gtest/gtest.h>

#include "app/autoplay/AutoplayHand.h"
#include "app/autoplay/SettlementPlayers.h"
#include "app/autoplay/TuftingPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/PanelName.h"
#include "game/core/UIManager.h"
#include "game/economy/GameSettlePanel.h"
#include "game/economy/RewardManager.h"
#include "game/flow/RewardItem.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/services/AdMediation.h"
#include "game/tufting/PaintStagePanel.h"

namespace pc::test {
namespace {

class AutoplayStagePlayersTest : public GameSceneFixture {
protected:
    /// Feeds the hand for up to `seconds`, letting the player queue whenever it is idle; stops
    /// early once `done` holds.
    template <typename Done>
    void Play(AutoplayHand& hand, StagePlayer* player, double seconds, Done done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
            if (hand.idle() && player != nullptr) {
                player->Act(hand);
            }
            hand.Feed();
            Frames(1);
        }
    }

    bool PickerOpen() {
        GameObject* object = FindOneAlongPath("PaintStagePanel");
        const PaintStagePanel* panel = object ? object->GetComponent<PaintStagePanel>() : nullptr;
        return panel != nullptr && panel->colorPanelBase &&
               panel->colorPanelBase->gameObject()->activeInHierarchy();
    }
};

// A player (or random input) left the colour picker open: the bot picks its yarns in it and
// closes it, where it used to wait for the covered picker button for good.
TEST_F(AutoplayStagePlayersTest, TheBotPicksItsYarnWithThePickerLeftOpen) {
    StartSdk();
    LoadGameScene();
    RunUntil(Stage::Paint, 1.5);
    AutoplayHand hand(1.0 / 60);
    hand.Wait(0.6);
    hand.Press("PaintStagePanel/btn_color");
    Play(hand, nullptr, 3, [&] { return hand.idle(); });
    Frames(30);
    ASSERT_TRUE(PickerOpen());

    LevelTargets targets;
    TuftingPlayer player(targets);
    Play(hand, &player, 30, [&] { return !PickerOpen(); });
    EXPECT_FALSE(PickerOpen());
}

// Next was pressed before the bot got the settlement (by a player, or random input): the bot
// answers the reward shown, where it used to wait for Next for good.
TEST_F(AutoplayStagePlayersTest, TheBotAnswersTheRewardWhenNextWasPressedAlready) {
    StartSdk();
    sdk->analytics().Initialize();
    LoadGameScene();
    RunUntil(Stage::Paint, 1.5);
    UIManager::Instance().CloseAllNormalUI();
    AdMediation::AD()->InitAdSdk({});
    RunSeconds(AdNetwork::kInitializeSeconds + AdNetwork::kLoadSeconds);
    // At the end of the second level, the first level's reward owned: a dress-up item is due.
    RewardManager::Instance().GetRewardItem("tote bag")->Unlock();
    ModelManager::GetModel<GameDataModel>()->LevelCount = 1;
    UIManager::Instance().OpenUI(PanelName::GameSettlePanel);
    const GameSettlePanel* panel = GameSettlePanel::Instance();
    ASSERT_NE(panel, nullptr);
    AutoplayHand hand(1.0 / 60);
    hand.Wait(5);
    hand.Press("GameSettlePanel/btn_Next");
    Play(hand, nullptr, 10, [&] { return hand.idle(); });
    ASSERT_EQ(panel->shownView(), GameSettlePanel::View::Reward);
    size_t due = panel->rewardItems.size();

    SettlementPlayer player([] { return false; });
    Play(hand, &player, 20, [&] {
        const GameSettlePanel* shown = GameSettlePanel::Instance();
        return shown == nullptr || shown->rewardItems.size() < due ||
               shown->shownView() != GameSettlePanel::View::Reward;
    });
    const GameSettlePanel* shown = GameSettlePanel::Instance();
    EXPECT_TRUE(shown == nullptr || shown->rewardItems.size() < due ||
                shown->shownView() != GameSettlePanel::View::Reward);
}

} // namespace
} // namespace pc::test
