#include <string>

#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/economy/MoneyCountPanel.h"
#include "game/scenes/GameSceneFixture.h"

namespace pc::test {
namespace {

/// The counter as the game scene opens it, showing 40 coins after a fresh opening.
class MoneyCountPanelTest : public GameSceneFixture {
protected:
    void SetUp() override {
        StartSdk();
        ASSERT_NO_FATAL_FAILURE(LoadGameScene());
        data = ModelManager::GetModel<GameDataModel>();
        data->CoinCount = 40;
        UIManager::Instance().OpenUI(PanelName::MoneyCountPanel);
        panel = static_cast<MoneyCountPanel*>(
            UIManager::Instance().LoadUIBase(PanelName::MoneyCountPanel));
        ASSERT_NE(panel, nullptr);
        Frames(40);
    }

    std::string Shown() const { return panel->txt_MoneyCount->text(); }
    std::string Label() const { return panel->txt_plusCoin->text(); }
    int FlyingCoins() const {
        const RectTransform* root = panel->coinFlyRoot.Get();
        if (root == nullptr) {
            return 0;
        }
        int flying = 0;
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            flying += OnScreen(root->transform()->GetChild(i)->gameObject()) ? 1 : 0;
        }
        return flying;
    }
    /// Runs 1/60 s frames for `seconds`.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    GameDataModel* data = nullptr;
    MoneyCountPanel* panel = nullptr;
};

TEST_F(MoneyCountPanelTest, OpensShowingTheStoredTotalSlidInFromTheRightEdge) {
    EXPECT_TRUE(OnScreen(panel->coinCountBase));
    EXPECT_EQ(Shown(), "40");
    EXPECT_FALSE(OnScreen(panel->txt_plusCoin)) << "no change yet";
    EXPECT_FLOAT_EQ(panel->coinCountBase->anchoredPosition().x, MoneyCountPanel::kFrameShownX);

    UIManager::Instance().OpenUI(PanelName::MoneyCountPanel);
    Frames(15);
    const float x = panel->coinCountBase->anchoredPosition().x;
    EXPECT_NEAR(x, (MoneyCountPanel::kFrameHiddenX + MoneyCountPanel::kFrameShownX) / 2, 6)
        << "linear, halfway at 0.25 s";
}

// The level's pay: coins burst out, land in the counter about a second later, and then the
// number counts up under "+80" in half a second; the label rises and rests invisible.
TEST_F(MoneyCountPanelTest, TheBurstFliesIntoTheCounterAndCountsUpUnderTheGain) {
    data->CoinCount = 120;
    EventCenter::Instance().Invoke(MyEventType::CoinFlyToPos);
    Run(0.3);
    EXPECT_GE(FlyingCoins(), MoneyCountPanel::kMinCoins);
    EXPECT_LT(FlyingCoins(), MoneyCountPanel::kMaxCoinsExclusive);
    EXPECT_EQ(Shown(), "40") << "not before the coins land";

    // The coins leave in fives, a frame apart: the last of 29 a tenth of a second after the first.
    Run(0.85);
    EXPECT_EQ(FlyingCoins(), 0) << "every coin has landed";
    EXPECT_TRUE(OnScreen(panel->txt_plusCoin));
    EXPECT_EQ(Label(), "+80");
    Run(0.2);
    const int midway = std::stoi(Shown());
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 120);
    Run(0.4);
    EXPECT_EQ(Shown(), "120");
    Run(0.6);
    EXPECT_FALSE(OnScreen(panel->txt_plusCoin)) << "faded out";
    EXPECT_FALSE(panel->isBursting());
}

// A second burst during the first replaces it, coins and all: the count goes up once, by the
// whole gain.
TEST_F(MoneyCountPanelTest, ASecondBurstDuringTheFlightCountsOnce) {
    data->CoinCount = 120;
    EventCenter::Instance().Invoke(MyEventType::CoinFlyToPos);
    Run(0.5);
    EventCenter::Instance().Invoke(MyEventType::CoinFlyToPos);
    Run(1.2);
    EXPECT_EQ(Label(), "+80");
    Run(1.5);
    EXPECT_EQ(Shown(), "120");
    EXPECT_EQ(Label(), "+80") << "one count-up, by the whole gain";
}

TEST_F(MoneyCountPanelTest, SpendingCountsDownUnderTheLoss) {
    data->CoinCount = 120;
    UIManager::Instance().OpenUI(PanelName::MoneyCountPanel);
    data->CoinCount = 70;
    EventCenter::Instance().Invoke(MyEventType::RefreshCoinCount_Minus);
    Frames(1);
    EXPECT_TRUE(OnScreen(panel->txt_plusCoin));
    EXPECT_EQ(Label(), "-50");
    EXPECT_EQ(panel->txt_plusCoin->color().r, panel->minusColor.r);
    Run(0.25);
    const int midway = std::stoi(Shown());
    EXPECT_LT(midway, 120);
    EXPECT_GT(midway, 70);
    Run(0.3);
    EXPECT_EQ(Shown(), "70");

    EventCenter::Instance().Invoke(MyEventType::RefreshCoinCount_Minus);
    Frames(1);
    EXPECT_EQ(Label(), "-0") << "a change of nothing still shows";
}

TEST_F(MoneyCountPanelTest, ClosingDuringABurstTakesTheCoinsInFlight) {
    data->CoinCount = 120;
    EventCenter::Instance().Invoke(MyEventType::CoinFlyToPos);
    Run(0.3);
    ASSERT_GT(FlyingCoins(), 0);
    UIManager::Instance().CloseNormalUI(PanelName::MoneyCountPanel);
    Frames(1);
    EXPECT_EQ(GameObject::Find("CoinFlyRoot"), nullptr);
    UIManager::Instance().OpenUI(PanelName::MoneyCountPanel);
    Run(1.5);
    EXPECT_EQ(Shown(), "120") << "reopened on the stored total";
    EXPECT_FALSE(OnScreen(panel->txt_plusCoin)) << "the stopped burst counts nothing";
}

// The counter stays in front of the panels opened after it, so the coins land where the player
// sees them.
TEST_F(MoneyCountPanelTest, StaysInFrontOfLaterPanels) {
    UIManager::Instance().OpenUI(PanelName::FeelStagePanel);
    Frames(1);
    Transform* layer = panel->transform()->parent();
    EXPECT_EQ(panel->transform()->GetSiblingIndex(), layer->childCount() - 1);
    EXPECT_TRUE(OnScreen(panel->coinCountBase));
}

} // namespace
} // namespace pc::test
