/*
 * Opens the game's panels over the generated content and drives them with events, taps and counted
 * frames. The progress row is checked through the fill amounts of its points, the start panel
 * through its colours and active state. The next-level offer is checked through the coins, the
 * saved unlock and the scene switch that a tap brings about. Frames advance time by a sixtieth of
 * a second, so the 31 frames used throughout are just over half a second.
 */
#include <memory>

#include <gtest/gtest.h>

#include "game/scenes/GameSceneFixture.h"

#include "common/GameTest.h"
#include "common/OnScreen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/SceneLevelManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/GameProgressPanel.h"
#include "game/flow/GameProgressPoint.h"
#include "game/flow/GameStartPanel.h"
#include "game/flow/LevelCard.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/flow/NextLevelPanel.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {
namespace {

/// The real panel templates over the generated content.
class LevelPanelsTest : public GameSceneFixture {
protected:
    void SetUp() override {
        UseGeneratedContent();
        data = ModelManager::GetModel<GameDataModel>();
        StartSdk();
    }
    // Opens the panel first and then fetches the same one by name. The cast gives null when the
    // panel is of another type, which is why callers check the result before they use it.
    template <typename T>
    T* Open(PanelName name) {
        UIManager::Instance().OpenUI(name);
        return dynamic_cast<T*>(UIManager::Instance().LoadUIBase(name));
    }
    // Looks through everything the event centre has recorded, so it tells that an event was raised
    // at some time, not how often or in which order.
    bool Raised(MyEventType type) const {
        for (const auto& event : EventCenter::Instance().raised()) {
            if (event.type == type) {
                return true;
            }
        }
        return false;
    }

    GameDataModel* data = nullptr;
};

// Returns the fills in row order, so one comparison covers the whole row and also shows that no
// other point moved. The comparison is exact: a finished fill has to be 1, not nearly 1.
std::vector<float> Fills(const GameProgressPanel& panel) {
    std::vector<float> fills;
    for (const auto& point : panel.allProgressPoints) {
        fills.push_back(point->img_centerFill->fillAmount());
    }
    return fills;
}

TEST_F(LevelPanelsTest, EachStageEndFillsItsPointInHalfASecond) {
    auto* panel = Open<GameProgressPanel>(PanelName::GameProgressPanel);
    ASSERT_NE(panel, nullptr);
    Frames(20);
    EXPECT_TRUE(OnScreen(panel->allProgressPoints[0]));
    EXPECT_EQ(Fills(*panel), (std::vector<float>{0, 0, 0}));

    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    // A quarter of a second is about the middle of the fill. The wide bounds prove that it is
    // under way without fixing its curve.
    Frames(15);
    EXPECT_GT(Fills(*panel)[0], 0.3f);
    EXPECT_LT(Fills(*panel)[0], 1);
    Frames(16);
    EXPECT_EQ(Fills(*panel), (std::vector<float>{1, 0, 0}));
    EXPECT_TRUE(OnScreen(panel->allProgressPoints[0]->img_centerFill));

    // No frames run between this end and the closing, so the second point's fill also has to run
    // on a closed panel.
    EventCenter::Instance().Invoke(MyEventType::OnKnifeCutEnd);
    // An end that comes while the panel is closed still fills its point.
    UIManager::Instance().CloseNormalUI(PanelName::GameProgressPanel);
    EventCenter::Instance().Invoke(MyEventType::OnGrassStageEnd);
    Frames(31);
    EXPECT_EQ(Fills(*panel), (std::vector<float>{1, 1, 1}));

    // No frame runs after this opening, so the row has to be emptied by the opening itself.
    Open<GameProgressPanel>(PanelName::GameProgressPanel);
    EXPECT_EQ(Fills(*panel), (std::vector<float>{0, 0, 0})) << "opening again empties the row";
}

TEST_F(LevelPanelsTest, WithTwoPointsTheGrassEndFillsTheSecondAgainAndAnIndexPastTheRowIsIgnored) {
    auto* panel = Open<GameProgressPanel>(PanelName::GameProgressPanel);
    panel->allProgressPoints.pop_back();
    // Index 5 lies past the row of two and leaves nothing chosen, so the fill asked for next has
    // no point to act on.
    panel->SelectProgressPoint(5);
    panel->FillCurSelectPoint();
    Frames(31);
    EXPECT_EQ(Fills(*panel), (std::vector<float>{0, 0})) << "no point chosen yet";

    EventCenter::Instance().Invoke(MyEventType::OnKnifeCutEnd);
    Frames(31);
    // Empties the second point, so that the full fill seen at the end can only come from the grass
    // end. With three points that end fills the third; here it stays on the last one. The first
    // point remains at 0 because no paint end was sent.
    panel->allProgressPoints[1]->Init();
    EventCenter::Instance().Invoke(MyEventType::OnGrassStageEnd);
    Frames(31);
    EXPECT_EQ(Fills(*panel), (std::vector<float>{0, 1}));
}

TEST_F(LevelPanelsTest, TheStartPanelBrightensItsPromptAndFadesBothOutBeforeClosing) {
    auto* panel = Open<GameStartPanel>(PanelName::GameStartPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->txt_TapToStart->color().a, 0.3f);
    Frames(31);
    EXPECT_EQ(panel->txt_TapToStart->color(), Color::white());
    EXPECT_TRUE(OnScreen(panel->img_title));

    panel->OnExit();
    // Raycasts stop at once, before the fade, so a tap during the fade cannot reach the panel.
    EXPECT_FALSE(panel->canvasGroup()->blocksRaycasts());
    // The panel has to be still active after 9 frames and inactive after 20, which brackets the
    // length of the fade.
    Frames(9);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Frames(11);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->img_title->color().a, 0);
}

/// The next-level offer after level `played`, with the coins given.
class NextLevelTest : public LevelPanelsTest {
protected:
    // The coins and the played level are in place before the panel opens, and one frame runs
    // before the caller looks at it or taps. The level offered is the one after `played`: 7 leads
    // to the record LevelCase08.
    NextLevelPanel* Offer(int played, int coins) {
        // The controller only carries the level played; it never starts.
        GameObject* holder = GameObject::Create("MainGameController");
        holder->AddComponent<MainGameController>()->curLevelId = played;
        holder->SetActive(false);
        data->CoinCount = coins;
        auto* panel = Open<NextLevelPanel>(PanelName::NextLevelPanel);
        Frames(1);
        return panel;
    }
    // Both have to hold: the loading panel is made and active, and the scene is the game scene.
    // The null check covers a panel that could not be loaded.
    bool Loading() const {
        UIBase* curtain = UIManager::Instance().LoadUIBase(PanelName::LoadingPanel);
        return curtain != nullptr && curtain->gameObject()->activeSelf() &&
               SceneLevelManager::SceneName() == "GameScene";
    }
};

// 100 coins against a price of 100 tests the boundary from above: the purchase goes through and
// leaves 0. The next test takes the boundary from below with 99.
TEST_F(NextLevelTest, ACoinLevelShowsItsPriceAndIsBoughtWithExactlyEnough) {
    NextLevelPanel* panel = Offer(7, 100);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(OnScreen(panel->coinPart));
    EXPECT_FALSE(OnScreen(panel->RVPart));
    EXPECT_EQ(panel->txt_costCoin->text(), "100");
    EXPECT_EQ(panel->btn_Claim->GetComponent<UiImage>()->sprite(), panel->sprite_oriangeBtn);
    EXPECT_EQ(panel->img_levelCaseRef->sprite(), panel->nextLevelCase->sprite_target);
    Tap(panel->btn_Claim->gameObject()->path());
    EXPECT_EQ(data->CoinCount, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCase08"), 1);
    EXPECT_TRUE(Raised(MyEventType::RefreshCoinCount_Minus));
    EXPECT_TRUE(Loading());
}

// With one coin short the claim must leave the coins, the saved unlock and the scene alone.
TEST_F(NextLevelTest, TooFewCoinsDoNothingAndDecliningAlwaysLeadsToTheGallery) {
    NextLevelPanel* panel = Offer(7, 99);
    Tap(panel->btn_Claim->gameObject()->path());
    EXPECT_EQ(data->CoinCount, 99);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCase08"), 0);
    EXPECT_FALSE(Loading());

    // Both fields are filled beforehand so that the tap has something to clear. A controller
    // starting with neither set shows the gallery once a level has been completed.
    SceneSwitchInfo::Instance().nextLevelCaseID = 8;
    SceneSwitchInfo::Instance().openDressUp = true;
    Tap(panel->btn_nothanks->gameObject()->path());
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, 0);
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp);
    EXPECT_TRUE(Loading());
}

// The badge and the button's sprite have to change together; the coin level above shows the other
// pair.
TEST_F(NextLevelTest, AVideoLevelShowsTheVideoBadgeOnTheGreenButton) {
    NextLevelPanel* panel = Offer(9, 0);
    EXPECT_TRUE(OnScreen(panel->RVPart));
    EXPECT_FALSE(OnScreen(panel->coinPart));
    EXPECT_EQ(panel->btn_Claim->GetComponent<UiImage>()->sprite(), panel->sprite_greenBtn);
}

} // namespace
} // namespace pc::test
