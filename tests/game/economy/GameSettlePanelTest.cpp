/*
 * Plays the settlement panel over the game scene, from the celebration through the reward view to
 * the exit to the next level, its unlock panel or the gallery. A test calls Start() for the
 * services and the scene, then Open() to set the level count and show the panel, then ToNext() or
 * ToClaimable() to run the clock until presses take effect. Most presses are taps at a button's
 * place on screen. Results are read from the panel's fields, the reward manager, the records of
 * ads and events, and SceneSwitchInfo, which carries the destination across the scene change.
 */
#include "game/economy/GameSettlePanel.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/base/Log.h"
#include "engine/image/Png.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/PanelName.h"
#include "game/core/SceneLevelManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/economy/RadialRotate.h"
#include "game/economy/RewardManager.h"
#include "game/flow/RewardItem.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/services/AdMediation.h"

namespace pc::test {
namespace {

// The catalogue's first reward falls due at no completed level (a free stencil, at the first
// level's end), a free dress-up item at one, a stencil behind a video at six.
constexpr int kFreeDressUpDue = 1;
constexpr int kVideoStencilDue = 6;
/// Due at 0, the end of the first level.
constexpr const char* kFirstLevelReward = "tote bag";

/// The settlement panel opened through the panel manager over the game scene, with the ad
/// network running (interstitials are never due this early, so their gates pass at once).
class GameSettlePanelTest : public GameSceneFixture {
protected:
    // A fatal failure returns from this helper but not from the test, so the tests wrap their
    // calls to the helpers in ASSERT_NO_FATAL_FAILURE as well.
    void Start(AdFillMode ads = AdFillMode::Fill) {
        StartSdk(WithAds(ads));
        sdk->analytics().Initialize();
        ASSERT_NO_FATAL_FAILURE(LoadGameScene());
        RunUntil(Stage::Paint, 1.5);
        // Puts the scene's normal panels away, so that the settlement panel is tested without
        // them.
        UIManager::Instance().CloseAllNormalUI();
        AdMediation::AD()->InitAdSdk({});
        // The network needs its start-up time and then a loading time before an ad can be ready.
        RunSeconds(AdNetwork::kInitializeSeconds + AdNetwork::kLoadSeconds);
    }

    GameDataModel& Data() { return *ModelManager::GetModel<GameDataModel>(); }

    /// At the end of a later level than the first, whose reward the player claimed then: the
    /// missed queue starts empty.
    void Open(int levelCount) {
        // Unlocking a reward that is already owned logs an error, hence the test before the call.
        if (auto first = RewardManager::Instance().GetRewardItem(kFirstLevelReward);
            !first->isUnlock()) {
            first->Unlock();
        }
        // Has to be set before the panel opens, since the rewards it offers are those due at this
        // count.
        Data().LevelCount = levelCount;
        UIManager::Instance().OpenUI(PanelName::GameSettlePanel);
        panel = GameSettlePanel::Instance();
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }

    /// At the first level's end with its reward owned already: nothing due, nothing missed.
    void OpenWithNothingDue() { Open(0); }

    /// Through the celebration until Next is on screen.
    void ToNext() {
        // Two badge delays of 0.4 s, the count and the coin flight come one after the other; the
        // last 0.1 s is a margin for frame rounding.
        RunSeconds(GameSettlePanel::kBadgeDelay * 2 + GameSettlePanel::kCountSeconds +
                   GameSettlePanel::kCoinFlightSeconds + 0.1);
        ASSERT_TRUE(OnScreen(panel->btn_Next));
    }

    /// Presses Next and lets the reward fill, so claim and decline take.
    void ToClaimable() {
        ASSERT_NO_FATAL_FAILURE(ToNext());
        Press(panel->btn_Next);
        // The panel ignores claim and decline until the fill has run its full time, which canClick
        // then confirms.
        RunSeconds(panel->fillTimer + 0.1);
        ASSERT_TRUE(panel->canClick);
    }

    // Taps the middle of the button instead of calling its handler, so a hidden or blocked button
    // does not react, just as for a player.
    void Press(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        Tap(button->GetComponent<RectTransform>()->screenRect().center());
    }

    std::shared_ptr<RewardItem> Item(const char* name) {
        return RewardManager::Instance().GetRewardItem(name);
    }

    // Counts the entries for one placement in the ad record, so tests can tell interstitials from
    // reward videos.
    int Requests(const std::string& placement) const {
        const auto& shows = sdk->ads().shows();
        return static_cast<int>(std::ranges::count_if(
            shows, [&](const AdShow& show) { return show.placement == placement; }));
    }

    // Counts over everything raised so far, so a test that expects 1 also proves that the event
    // was not repeated.
    int Raised(MyEventType type) const {
        const auto& raised = EventCenter::Instance().raised();
        return static_cast<int>(std::ranges::count_if(
            raised, [type](const EventCenter::RaisedEvent& event) { return event.type == type; }));
    }

    static std::string TextOf(const Ref<Text>& text) { return text ? text->text() : "<none>"; }

    int VisibleComments() const {
        return static_cast<int>(std::ranges::count_if(
            panel->allComments, [](const Ref<GameObject>& comment) { return OnScreen(comment); }));
    }

    // The loading panel opens as soon as a scene change begins, so this is true before the new
    // scene is there.
    bool SceneChangeStarted() const {
        auto open = UIManager::Instance().OpenPanelNames();
        return std::ranges::find(open, "LoadingPanel") != open.end();
    }

    /// The whole frame on the software renderer, written to $PILECRAFT_SETTLE_PNG_DIR/<name>.png
    /// when that is set (to look at the panel).
    Image Shot(const char* name) {
        DrawList list;
        WorldRenderer world;
        // The world goes into the list before the UI, so that the panel is painted over the scene.
        world.Render(*main->mainCamera(), list);
        engine.ui().Draw(list);
        auto surface = RenderSurface::Software(1080, 1920);
        EXPECT_NE(surface, nullptr);
        if (surface == nullptr) {
            return {};
        }
        surface->Draw(list);
        Image image = surface->ReadPixels();
        if (const char* folder = std::getenv("PILECRAFT_SETTLE_PNG_DIR")) {
            std::vector<uint8_t> png = Png::Encode(image);
            std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
        return image;
    }

    /// The drawn colour on a button's face.
    static Color At(const Image& image, const Ref<Button>& button) {
        // Left of the caption, on the button's face.
        Rect rect = button->GetComponent<RectTransform>()->screenRect();
        int x = static_cast<int>(rect.x + rect.width * 0.2f);
        // Screen y grows upwards while image rows run downwards, so y = 500 becomes row 1420.
        int y = 1920 - static_cast<int>(rect.center().y);
        // Four bytes per pixel, row by row: x = 540 in row 1420 starts at byte (1420 * 1080 + 540)
        // * 4 = 6136560. The cast keeps the product in size_t.
        const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }

    // Null until Open() has shown the panel.
    GameSettlePanel* panel = nullptr;
};

// Both views drawn over the game scene: the buttons show in their own colours, not the dimmed
// scene's.
TEST_F(GameSettlePanelTest, BothViewsDrawTheirButtonsOverTheDimmedScene) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open(kVideoStencilDue));
    // One second past the two badge delays, while the counter is running.
    RunSeconds(GameSettlePanel::kBadgeDelay * 2 + 1.0);
    Shot("settle_counting");
    // Runs the whole length of the celebration again, which is more than is left of it, so Next is
    // sure to be showing.
    ASSERT_NO_FATAL_FAILURE(ToNext());
    Color next = At(Shot("settle_next"), panel->btn_Next);
    EXPECT_GT(next.g, next.r + 0.2f) << "the green Next button";
    Press(panel->btn_Next);
    // Half the fill for the picture in between; the full fill time after it carries the view well
    // past the end.
    RunSeconds(panel->fillTimer * 0.5);
    Shot("reward_filling");
    RunSeconds(panel->fillTimer);
    Color claim = At(Shot("reward_claim"), panel->btn_claim);
    EXPECT_GT(claim.r, claim.b + 0.3f) << "the orange claim button";
}

TEST_F(GameSettlePanelTest, TheCelebrationCountsUpPopsTheCommentsSendsTheCoinsThenShowsNext) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open(kFreeDressUpDue));
    EXPECT_TRUE(OnScreen(panel->settlePanel));
    EXPECT_FALSE(OnScreen(panel->rewardPanel));
    EXPECT_FALSE(OnScreen(panel->epicBase));
    EXPECT_FALSE(OnScreen(panel->btn_Next));
    EXPECT_EQ(VisibleComments(), 0);

    // Just past the first delay. The wait after the next check makes up the rest of the second
    // one, so the two come to exactly 0.8 s and the count starts on time.
    RunSeconds(GameSettlePanel::kBadgeDelay + 0.05);
    EXPECT_TRUE(OnScreen(panel->epicBase)) << "the badge at 0.4 s";
    RunSeconds(GameSettlePanel::kBadgeDelay - 0.05);

    // The counting: the counter only climbs, in whole coins, to 80; the bubbles pop one a frame
    // at most, on the interval, and all of them before the count ends.
    int last = -1;
    int shownComments = 0;
    double countStart = engine.time().time;
    // Stops 0.05 s short of the end, so that the check for coins not yet flying cannot run into
    // the moment they take off.
    while (engine.time().time - countStart < GameSettlePanel::kCountSeconds - 0.05) {
        Frames(1);
        int count = std::stoi(TextOf(panel->txt_coinCount));
        EXPECT_GE(count, last);
        EXPECT_LE(count, GameSettlePanel::kSettleCoins);
        last = count;
        int comments = VisibleComments();
        EXPECT_LE(comments - shownComments, 1) << "one bubble per frame at most";
        shownComments = comments;
        double elapsed = engine.time().time - countStart;
        // The first bubble is due at once and another after each interval: 2.5 intervals in, 2 + 1
        // = 3 are due, up to the number there are. The tolerance of 1 allows for frames that do
        // not fall on the interval.
        int due = std::min<int>(panel->allComments.size(),
                                static_cast<int>(elapsed / panel->commentPopInterval) + 1);
        EXPECT_NEAR(comments, due, 1) << "at " << elapsed << " s";
        EXPECT_EQ(Raised(MyEventType::CoinFlyToPos), 0) << "the coins fly once the count is done";
    }
    EXPECT_EQ(VisibleComments(), static_cast<int>(panel->allComments.size()));
    // Covers the 0.05 s left out of the loop and a little more, so the count reaches its end.
    RunSeconds(0.1);
    EXPECT_EQ(TextOf(panel->txt_coinCount), "80");
    EXPECT_EQ(Raised(MyEventType::CoinFlyToPos), 1);

    // Next stays hidden during the coin flight: a press where it sits does nothing.
    EXPECT_FALSE(OnScreen(panel->btn_Next));
    // The hidden button still has its rect, which gives the place to tap. Asking for an
    // interstitial is what a working Next would do, so no request means no reaction.
    Tap(panel->btn_Next->GetComponent<RectTransform>()->screenRect().center());
    EXPECT_EQ(Requests("Interstitial"), 0);
    RunSeconds(GameSettlePanel::kCoinFlightSeconds);
    EXPECT_TRUE(OnScreen(panel->btn_Next));
    EXPECT_EQ(Raised(MyEventType::CoinFlyToPos), 1) << "the coins fly once";
    const auto& events = sdk->analytics().events();
    // The finished level is reported to analytics as well, under its number padded to five digits.
    auto complete = std::ranges::find_if(events, [](const ServiceEvent& event) {
        return event.kind == "progression" && event.name == "00001";
    });
    ASSERT_NE(complete, events.end());
}

TEST_F(GameSettlePanelTest, TheRewardFillsBeforeItCanBeClaimedAndAClaimedOutfitLeadsToTheDressUp) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open(kFreeDressUpDue));
    ASSERT_NO_FATAL_FAILURE(ToNext());
    // Keeps the reward itself, since the panel takes it off its stack once it has been claimed.
    auto reward = panel->rewardItems.top();
    ASSERT_EQ(reward->itemType, RewardItemType::DressUpItem);
    ASSERT_FALSE(reward->unlockRV);

    Press(panel->btn_Next);
    EXPECT_EQ(Requests("Interstitial"), 1) << "Next asks for an interstitial first";
    // Measured right after the press, while the reward is still growing, to be compared with its
    // width after the fill.
    float popping = panel->rewardItemBase->screenRect().width;
    EXPECT_FALSE(OnScreen(panel->settlePanel));
    EXPECT_TRUE(OnScreen(panel->rewardPanel));
    EXPECT_TRUE(OnScreen(panel->rewardItem_Black));
    EXPECT_EQ(TextOf(panel->txt_rewardItemName), reward->itemName);
    EXPECT_FALSE(OnScreen(panel->img_claimRV)) << "a free reward has no video badge";
    EXPECT_EQ(panel->rewardItem_Fill->sprite(), reward->itemIcon_white);

    // Both buttons are pressed while the fill is running. Neither may act: a claim would unlock
    // the reward, a decline would queue it as missed.
    Press(panel->btn_claim);
    Press(panel->btn_nothanks);
    EXPECT_FALSE(reward->isUnlock()) << "presses during the fill are ignored";
    EXPECT_TRUE(RewardManager::Instance().lockedRewardItem_miss().empty());
    EXPECT_NE(TextOf(panel->txt_progress), "100%");

    RunSeconds(panel->fillTimer);
    EXPECT_LT(popping, panel->rewardItemBase->screenRect().width * 0.9f) << "the reward pops in";
    EXPECT_EQ(TextOf(panel->txt_progress), "100%");
    EXPECT_EQ(panel->rewardItem_Fill->sprite(), reward->itemIcon) << "coloured once filled";
    float angle = panel->radial_rotate->transform()->localEulerAngles().z;
    Frames(5);
    EXPECT_NE(panel->radial_rotate->transform()->localEulerAngles().z, angle) << "rays turn";

    Press(panel->btn_claim);
    EXPECT_TRUE(reward->isUnlock());
    // The unlock is written to the store under the reward's own key, not just kept in memory.
    EXPECT_EQ(PlayerPrefs::GetInt(reward->PrefsKey()), 1);
    EXPECT_TRUE(Log::Contains(GameSettlePanel::kNoRewardLog, LogLevel::Info));
    EXPECT_TRUE(SceneSwitchInfo::Instance().openDressUp);
    // A claimed outfit overrides the next level: 0 stands for no level, and openDressUp asks for
    // the dress-up panel there.
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, 0) << "to the gallery";
    EXPECT_TRUE(SceneChangeStarted());
    EXPECT_EQ(SceneLevelManager::SceneName(), "GameScene");
}

TEST_F(GameSettlePanelTest, ADeclinedRewardIsMissedAndComesBackAfterALaterLevelWithNothingDue) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open(kFreeDressUpDue));
    ASSERT_NO_FATAL_FAILURE(ToClaimable());
    auto reward = panel->rewardItems.top();
    Press(panel->btn_nothanks);
    EXPECT_EQ(Requests("Interstitial"), 2) << "Next and the decline each pass the ad gate";
    EXPECT_FALSE(reward->isUnlock());
    ASSERT_EQ(RewardManager::Instance().lockedRewardItem_miss().size(), 1u);
    EXPECT_EQ(RewardManager::Instance().lockedRewardItem_miss().front(), reward);
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp);
    // The scene was playing level 1, so a decline with no outfit claimed carries level 2 across.
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, 2) << "on to the next level";

    // Two completed levels later nothing new is due: the missed reward is offered again.
    auto later = RewardManager::Instance().GetConditionsMeetRewardItem(kFreeDressUpDue + 1);
    EXPECT_NE(later.top(), reward) << "a reward due at that count comes first";
    // A count at which the catalogue has no reward. The loop asserts this, so a catalogue that
    // gains one at 9 fails here with a clear cause and not in the checks after it.
    int nothingDue = 9;
    for (const auto& item : RewardManager::Instance().allRewardItems()) {
        ASSERT_NE(item->condition_levelCount, nothingDue);
    }
    auto again = RewardManager::Instance().GetConditionsMeetRewardItem(nothingDue);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.top(), reward);
}

// Two rewards due (the catalogue names no count with two, so a stencil is slipped under the
// outfit): the second follows the first in the reward view, and the claimed outfit still leads
// to the gallery with the dress-up panel after the stencil is declined.
TEST_F(GameSettlePanelTest, TheRewardsFollowOneAnotherAndAClaimedOutfitStillLeadsToTheDressUp) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open(kFreeDressUpDue));
    auto outfit = panel->rewardItems.top();
    auto stencil = Item("blackboard");
    ASSERT_EQ(outfit->itemType, RewardItemType::DressUpItem);
    ASSERT_EQ(stencil->itemType, RewardItemType::ExhibitStencil);
    // The last reward pushed is on top and shown first, so the outfit goes in after the stencil.
    panel->rewardItems = {};
    panel->rewardItems.push(stencil);
    panel->rewardItems.push(outfit);

    ASSERT_NO_FATAL_FAILURE(ToClaimable());
    EXPECT_EQ(TextOf(panel->txt_rewardItemName), outfit->itemName);
    Press(panel->btn_claim);
    EXPECT_TRUE(outfit->isUnlock());
    EXPECT_TRUE(OnScreen(panel->rewardPanel)) << "the next reward, not the settlement view";
    EXPECT_FALSE(OnScreen(panel->settlePanel));
    // The claim takes the outfit off the stack and shows the stencil at once, with a fill of its
    // own to wait for.
    EXPECT_EQ(TextOf(panel->txt_rewardItemName), stencil->itemName);
    EXPECT_FALSE(panel->canClick) << "until its own fill ends";
    EXPECT_FALSE(SceneChangeStarted());

    // The second reward needs its full fill too; a decline before that would be ignored.
    RunSeconds(panel->fillTimer + 0.1);
    Press(panel->btn_nothanks);
    EXPECT_FALSE(stencil->isUnlock());
    EXPECT_EQ(RewardManager::Instance().lockedRewardItem_miss().back(), stencil);
    EXPECT_TRUE(SceneChangeStarted());
    // The panel remembers the outfit claimed earlier, although the last reward was a stencil and
    // was declined.
    EXPECT_TRUE(SceneSwitchInfo::Instance().openDressUp);
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, 0);
}

TEST_F(GameSettlePanelTest, AVideoRewardIsClaimedOnlyWhenTheVideoPaysOut) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open(kVideoStencilDue));
    ASSERT_NO_FATAL_FAILURE(ToClaimable());
    auto reward = panel->rewardItems.top();
    ASSERT_TRUE(reward->unlockRV);
    EXPECT_TRUE(OnScreen(panel->img_claimRV)) << "the claim shows its video badge";

    Press(panel->btn_claim);
    EXPECT_EQ(Requests("GetRewardItem"), 1);
    EXPECT_FALSE(reward->isUnlock()) << "nothing before the video has paid out";
    // The request goes out with the press, but the reward is paid at the end of the video, so the
    // test waits out its length and a little more.
    RunSeconds(AdNetwork::kRewardedSeconds + 0.2);
    EXPECT_TRUE(reward->isUnlock());
    EXPECT_TRUE(SceneChangeStarted());
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp) << "a stencil needs no dress-up";
}

TEST_F(GameSettlePanelTest, AVideoThatIsNotAvailableChangesNothingAndTheRewardCanBeDeclined) {
    ASSERT_NO_FATAL_FAILURE(Start(AdFillMode::NoFill));
    ASSERT_NO_FATAL_FAILURE(Open(kVideoStencilDue));
    ASSERT_NO_FATAL_FAILURE(ToClaimable());
    auto reward = panel->rewardItems.top();
    // Noted before the claim, so the check after the decline proves that exactly one entry was
    // added, whatever the queue held.
    size_t missed = RewardManager::Instance().lockedRewardItem_miss().size();

    Press(panel->btn_claim);
    // Gives a late answer from the ad network time to arrive before the checks that nothing
    // changed.
    Frames(30);
    EXPECT_FALSE(reward->isUnlock());
    EXPECT_TRUE(OnScreen(panel->btn_claim)) << "the reward view stays";
    EXPECT_EQ(panel->rewardItems.top(), reward);
    EXPECT_TRUE(panel->canClick);
    EXPECT_FALSE(SceneChangeStarted());

    Press(panel->btn_nothanks);
    EXPECT_EQ(RewardManager::Instance().lockedRewardItem_miss().size(), missed + 1);
    EXPECT_EQ(RewardManager::Instance().lockedRewardItem_miss().back(), reward);
    EXPECT_TRUE(SceneChangeStarted());
}

TEST_F(GameSettlePanelTest, ClaimingARewardOwnedMeanwhileLogsAndLeavesItOwned) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto bought = Item("handbag");
    ASSERT_NE(bought, nullptr);
    // Queued while still locked and unlocked afterwards, so the queue holds a reward that is
    // already owned.
    RewardManager::Instance().MissRewardEnqueue(bought);
    bought->Unlock(); // bought in the exhibit panel while it waited
    ASSERT_NO_FATAL_FAILURE(OpenWithNothingDue());
    ASSERT_NO_FATAL_FAILURE(ToClaimable());
    // Nothing is due at count 0 once the first reward is owned, so the panel falls back on the
    // missed queue.
    ASSERT_EQ(panel->rewardItems.top(), bought);
    // Drops earlier messages, so that the error found below must come from this claim.
    Log::ClearCapture();
    Press(panel->btn_claim);
    // Waits out a video, in case the claim goes through one before it tries the unlock.
    RunSeconds(AdNetwork::kRewardedSeconds + 0.2);
    EXPECT_TRUE(Log::Contains(fmt::format(RewardItem::kAlreadyUnlockedLog, bought->PrefsKey()),
                              LogLevel::Error));
    EXPECT_TRUE(bought->isUnlock());
    EXPECT_TRUE(SceneChangeStarted());
}

TEST_F(GameSettlePanelTest, WithNothingDueNextLeavesOnceAndTheNextLevelIsEnteredAfterTheReload) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenWithNothingDue());
    ASSERT_TRUE(panel->rewardItems.empty());
    ASSERT_NO_FATAL_FAILURE(ToNext());
    Data().LevelCount = 1; // the exhibit stage counts the level meanwhile
    Press(panel->btn_Next);
    // Calls the handler directly, because a tap might be stopped by the button before it reaches
    // the panel. The panel has to guard against the repeat itself.
    panel->OnBtnNextClick(); // a second click that reaches the panel all the same
    EXPECT_EQ(Requests("Interstitial"), 1) << "Next leads on once";
    EXPECT_TRUE(Log::Contains(GameSettlePanel::kNoRewardLog, LogLevel::Info));
    EXPECT_FALSE(OnScreen(panel->rewardPanel));
    ASSERT_TRUE(SceneChangeStarted());

    // Kept just to be compared with the new controller. It must not be dereferenced after the
    // reload, which replaces the object.
    MainGameController* first = main;
    auto entered = [first] {
        const MainGameController* now = MainGameController::Instance();
        return now != nullptr && now != first && now->curLevelId != 0;
    };
    // The limit of 600 frames turns a scene change that never ends into a failed assertion instead
    // of a hanging test.
    for (int frame = 0; frame < 600 && !entered(); ++frame) {
        Frames(1);
    }
    // Asserted before the level is read through the pointer below, since the loop may also have
    // ended at its limit.
    ASSERT_NE(MainGameController::Instance(), nullptr);
    ASSERT_NE(MainGameController::Instance(), first);
    EXPECT_EQ(MainGameController::Instance()->curLevelId, 2) << "the next level carried across";
}

// One way out of the panel when no reward is offered, with what is set beforehand and what must
// come of it.
struct ExitCase {
    // The level just played, from which the next one is worked out.
    int level;
    std::vector<int32_t> completed;
    /// The level carried across; 0: the gallery.
    int carried;
    // True if the next level's panel opens in place of the scene change; the level is carried
    // across in both cases.
    bool unlockPanel;
};

class GameSettlePanelExitTest : public GameSettlePanelTest,
                                public ::testing::WithParamInterface<ExitCase> {};

TEST_P(GameSettlePanelExitTest, LeavesForTheNextLevelItsUnlockPanelOrTheGallery) {
    const ExitCase& exit = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    // Set after Start(), which enters a level of its own and would overwrite it, and before Next
    // is pressed, which works out the destination from it.
    main->curLevelId = exit.level;
    Data().CompeleteLevelIndexArray = exit.completed;
    ASSERT_NO_FATAL_FAILURE(OpenWithNothingDue());
    ASSERT_NO_FATAL_FAILURE(ToNext());
    Log::ClearCapture();
    Press(panel->btn_Next);
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, exit.carried);
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp);
    const std::vector<std::string> open = UIManager::Instance().OpenPanelNames();
    EXPECT_EQ(std::ranges::find(open, "NextLevelPanel") != open.end(), exit.unlockPanel);
    // The two exits exclude each other: while the unlock panel is open no scene change may have
    // begun.
    EXPECT_EQ(SceneChangeStarted(), !exit.unlockPanel);
}

// The next level is the played one plus 1, and 0 replaces it when that level is completed, closed
// or absent. Level 10 shows the group rule from both sides: with nothing completed level 11 stays
// closed, with five levels completed it is carried across.
INSTANTIATE_TEST_SUITE_P(
    Exits, GameSettlePanelExitTest,
    ::testing::Values(ExitCase{1, {}, 2, false},                // open and free: loaded at once
                      ExitCase{7, {}, 8, true},                 // bought with coins: its panel
                      ExitCase{9, {}, 10, true},                // bought with a video: its panel
                      ExitCase{1, {2}, 0, false},               // already completed: the gallery
                      ExitCase{10, {}, 0, false},               // its group still closed
                      ExitCase{10, {1, 2, 3, 4, 5}, 11, false}, // its group open
                      ExitCase{32, {}, 0, false}));             // the last level

} // namespace
} // namespace pc::test
