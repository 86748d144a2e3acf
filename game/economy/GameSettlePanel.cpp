/*
 * Plays the celebration after a level, offers the rewards that are due one by one, and then leaves
 * for the next scene. OnEnter collects the rewards and starts the routine that ends by showing
 * Next. From then on each accepted press goes through an ad call, whose callback leads to
 * ShowNextOrLeave: the top of rewardItems is shown, or the scene changes once it is empty.
 * Claiming and declining each remove one reward, so the round ends. canClick, nextTaken_ and
 * leaving_ stop repeated presses and late ad answers from advancing it twice.
 */
#include "game/economy/GameSettlePanel.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/HapticVibration.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/SceneLevelManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/core/VelmoTools.h"
#include "game/economy/RadialRotate.h"
#include "game/flow/GallerySetting.h"
#include "game/flow/LevelCard.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/flow/RewardItem.h"
#include "game/services/AdMediation.h"
#include "sdk/AnalyticsService.h"
#include "sdk/Sdk.h"

namespace pc {

namespace {

constexpr const char* kInterstitial = "Interstitial";
constexpr const char* kRewardedPlacement = "GetRewardItem";
constexpr const char* kGameScene = "GameScene";

void Show(GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// An unset or destroyed target is skipped, so a layout may leave pieces out.
template <typename T>
void Show(const Ref<T>& target, bool shown) {
    if (T* component = target.Get()) {
        Show(component->gameObject(), shown);
    }
}

/// Whether the gallery has the level open for a player with these completions; a missing
/// gallery setting is logged and counts as closed (the player returns to the gallery).
bool OpenInGallery(int levelId, const GameDataModel* data) {
    auto gallery = ResourcesManager::Load<GallerySetting>(GallerySetting::kPath);
    if (!gallery) {
        Log::Error(
            "GameSettlePanel: there is no gallery setting at '{}'; level {} counts as closed",
            GallerySetting::kPath, levelId);
        return false;
    }
    // The gallery goes by how many levels were completed, not by which ones; a player without data
    // counts as having completed 0.
    int completed = data != nullptr ? static_cast<int>(data->CompeleteLevelIndexArray.size()) : 0;
    return gallery->IsLevelCaseUnlockInGallery(levelId, completed);
}

bool Completed(int levelId, const GameDataModel* data) {
    return data != nullptr && std::ranges::find(data->CompeleteLevelIndexArray, levelId) !=
                                  data->CompeleteLevelIndexArray.end();
}

} // namespace

std::string_view GameSettleViewName(GameSettlePanel::View view) {
    switch (view) {
    case GameSettlePanel::View::Settle:
        return "settle";
    case GameSettlePanel::View::Reward:
        return "reward";
    case GameSettlePanel::View::None:
        break;
    }
    return "none";
}

void GameSettlePanel::Awake() {
    _instance = this;
    if (UiImage* image = rewardItem_Fill.Get()) {
        // Kept before ShowRewardPanel's ending turns the image white, so that each later reward
        // can start filling in the layout's tint again.
        fillingTint_ = image->color();
    }
    if (CanvasGroup* group = rewardPanel.Get()) {
        rewardPanelAnim = group->gameObject()->GetComponent<Animator>();
    }
    if (Button* button = btn_claim.Get()) {
        button->onClick().AddListener([this] { OnBtnClaimClick(); });
    }
    if (Button* button = btn_Next.Get()) {
        button->onClick().AddListener([this] { OnBtnNextClick(); });
    }
    if (Button* button = btn_nothanks.Get()) {
        button->onClick().AddListener([this] { OnBtnNoThanksClick(); });
    }
}

void GameSettlePanel::OnDestroy() {
    count_.Kill();
    fill_.Kill();
    // These listeners capture the panel directly, not through a Ref as the ad callbacks do, so
    // they must be removed before it is gone.
    for (const Ref<Button>& ref : {btn_claim, btn_Next, btn_nothanks}) {
        if (Button* button = ref.Get()) {
            button->onClick().RemoveAllListeners();
        }
    }
}

void GameSettlePanel::OnEnter() {
    // Comes first so that the object is active when the coroutine is started on it below.
    UIBase::OnEnter();
    auto* data = ModelManager::GetModel<GameDataModel>();
    rewardItems =
        RewardManager::Instance().GetConditionsMeetRewardItem(data ? data->LevelCount : 0);
    offered_.clear();
    // The rewards are read through the top, so listing them means emptying a copy. offered_ keeps
    // the whole list of this opening while rewardItems shrinks with each claim or refusal.
    for (auto copy = rewardItems; !copy.empty(); copy.pop()) {
        offered_.push_back(copy.top());
    }
    // The same panel object can be opened again, and guards left set from the last opening would
    // make its buttons ignore presses.
    nextTaken_ = false;
    leaving_ = false;
    ResetSettlePanel();
    // A reopening starts the celebration afresh: the earlier one must not raise its coin flight.
    StopCoroutine(sequence_);
    count_.Kill();
    fill_.Kill();
    sequence_ = StartCoroutine(PlayGameSettlePanelAnim());
}

// Puts the view back to the start of the celebration. The comments, the badge and Next are hidden
// because PlayGameSettlePanelAnim shows them in turn, and an earlier opening's dress-up request is
// dropped so that it cannot steer this one's SiwtchScene.
void GameSettlePanel::ResetSettlePanel() {
    Show(settlePanel, true);
    Show(rewardPanel, false);
    for (const Ref<GameObject>& comment : allComments) {
        Show(comment.Get(), false);
    }
    Show(epicBase.Get(), false);
    Show(btn_Next, false);
    openDressUpNextLevel = false;
}

Routine GameSettlePanel::PlayGameSettlePanelAnim() {
    // RandomSort always moves the first element to the end, so the first of allComments is the
    // last in line to pop.
    std::vector<Ref<GameObject>> comments = VelmoTools::RandomSort(allComments);
    co_await WaitSeconds(kBadgeDelay);
    Show(epicBase.Get(), true);
    co_await WaitSeconds(kBadgeDelay);

    Ref<Text> counter = txt_coinCount;
    // Shared by the tween's two functions, which can outlive this coroutine when it is stopped.
    // The text drops the fraction, so 12.9 reads 12.
    auto shown = std::make_shared<float>(0.0f);
    count_ = TweenValue([shown] { return *shown; },
                        [shown, counter](float value) {
                            *shown = value;
                            if (Text* text = counter.Get()) {
                                text->SetText(std::to_string(static_cast<int>(value)));
                            }
                        },
                        static_cast<float>(kSettleCoins), kCountSeconds)
                 .SetTarget(Ref<Object>(this));
    float elapsed = 0;
    size_t index = 0;
    while (true) {
        elapsed += Time::deltaTime();
        // At most one comment pops per frame, and the comment at index n is due after n intervals.
        // With an interval of 0.3 they become due just past 0, 0.3 and 0.6 seconds; after a long
        // frame the overdue ones follow one frame at a time.
        if (elapsed > commentPopInterval * static_cast<float>(index) && index < comments.size()) {
            Show(comments[index].Get(), true);
            ++index;
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlaySFX(sfx_commentPop);
            }
        }
        co_await NextFrame{};
        // Time ends the loop, not the number of comments, so it lasts about as long as the
        // count-up. Comments that are not due by then stay hidden.
        if (elapsed >= kCountSeconds) {
            break;
        }
    }

    EventCenter::Instance().Invoke(MyEventType::CoinFlyToPos);
    // Next stays hidden for the length of the coin flight, so it cannot be used to leave in the
    // middle of it.
    co_await WaitSeconds(kCoinFlightSeconds);
    Show(btn_Next, true);
    auto* data = ModelManager::GetModel<GameDataModel>();
    // The level count is padded to five digits: 7 is reported as 00007, and missing data as 00000.
    Sdk::Analytics().TrackProgression(ProgressionStatus::Complete,
                                      fmt::format("{:05d}", data ? data->LevelCount : 0));
}

void GameSettlePanel::PressFeedback() const {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
}

void GameSettlePanel::OnBtnNextClick() {
    // Next leads on once per opening: a second press (say, while the ad gate is answering) would
    // show the reward view again or start a second scene change.
    if (nextTaken_ || leaving_) {
        return;
    }
    nextTaken_ = true;
    PressFeedback();
    // The ad may answer after the panel is destroyed; the Ref then reads null and the callback
    // does nothing.
    Ref<GameSettlePanel> self(this);
    AdMediation::AD()->ShowInterstitial(kInterstitial, [self] {
        if (GameSettlePanel* panel = self.Get()) {
            panel->ShowNextOrLeave();
        }
    });
}

// Relies on the caller having removed the reward just dealt with. With two rewards waiting, Next
// shows the first, dealing with it shows the second, and dealing with that one changes the scene.
void GameSettlePanel::ShowNextOrLeave() {
    if (!rewardItems.empty()) {
        ShowRewardPanel(rewardItems.top());
        return;
    }
    Log::Info(kNoRewardLog);
    SiwtchScene();
}

void GameSettlePanel::ShowRewardPanel(const std::shared_ptr<RewardItem>& rewardItem) {
    if (!rewardItem) {
        return;
    }
    Show(settlePanel, false);
    Show(rewardPanel, true);
    if (RadialRotate* rays = radial_rotate.Get()) {
        // The rays stand still during the fill; the timeline's ending callback starts them.
        rays->isRotating = false;
    }
    // Follows the same flag by which OnBtnClaimClick picks the rewarded video, so the mark appears
    // only when claiming asks for one.
    Show(img_claimRV, rewardItem->unlockRV);
    // Both images get the same white icon, but only rewardItem_Fill has its fill amount animated.
    for (const Ref<UiImage>& icon : {rewardItem_Black, rewardItem_Fill}) {
        if (UiImage* image = icon.Get()) {
            image->SetSprite(rewardItem->itemIcon_white);
        }
    }
    // The white icon fills in the layout's tint; the coloured one is shown as it is.
    if (UiImage* image = rewardItem_Fill.Get()) {
        image->SetColor(fillingTint_);
    }
    if (Text* name = txt_rewardItemName.Get()) {
        name->SetText(rewardItem->itemName);
    }
    if (Animator* animator = rewardPanelAnim.Get()) {
        animator->Play(kRewardPopState, 0);
    }

    // An earlier timeline still running would write its progress into this view and put its own
    // reward's icon here when it ends.
    fill_.Kill();
    Ref<Text> progress = txt_progress;
    Ref<UiImage> fill = rewardItem_Fill;
    auto value = std::make_shared<float>(0.0f);
    auto write = [value, progress, fill](float v) {
        *value = v;
        if (Text* text = progress.Get()) {
            // Rounded to the nearest whole percent: 0.456 reads 46%.
            text->SetText(fmt::format("{}%", std::lround(v * 100.0f)));
        }
        if (UiImage* image = fill.Get()) {
            image->SetFillAmount(v);
        }
    };
    // Shows 0% at once, so that the last reward's full icon does not linger until the tween's
    // first step.
    write(0);
    Ref<GameSettlePanel> self(this);
    Sequence timeline = Sequence::Create();
    timeline.SetTarget(Ref<Object>(this));
    timeline.Append(TweenValue([value] { return *value; }, write, 1.0f, fillTimer));
    timeline.AppendCallback([self, rewardItem] {
        GameSettlePanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        if (UiImage* image = panel->rewardItem_Fill.Get()) {
            image->SetSprite(rewardItem->itemIcon);
            image->SetColor(Color::white());
        }
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySFX(panel->sfx_rewardPop);
        }
        if (RadialRotate* rays = panel->radial_rotate.Get()) {
            rays->isRotating = true;
        }
        // Claim and no-thanks are ignored until this point, so a reward can be neither taken nor
        // declined while its icon is still filling.
        panel->canClick = true;
    });
    fill_ = timeline;
}

std::shared_ptr<RewardItem> GameSettlePanel::current() const {
    // The view is tested too, because the queue can already hold rewards while the celebration is
    // still showing.
    return shownView() == View::Reward && !rewardItems.empty() ? rewardItems.top() : nullptr;
}

void GameSettlePanel::OnBtnClaimClick() {
    if (!canClick || leaving_ || rewardItems.empty()) {
        return;
    }
    PressFeedback();
    std::shared_ptr<RewardItem> reward = rewardItems.top();
    Ref<GameSettlePanel> self(this);
    // canClick stays set until the claim goes through, so an ad that never calls back leaves both
    // buttons usable. If two presses lead to two callbacks, the first removes the reward and the
    // second fails the checks below.
    auto claim = [self, reward] {
        GameSettlePanel* panel = self.Get();
        // Only the reward still on top is claimed: a pending video paid out after the view moved
        // on changes nothing.
        if (panel == nullptr || !panel->canClick || panel->rewardItems.empty() ||
            panel->rewardItems.top() != reward) {
            return;
        }
        panel->canClick = false;
        panel->rewardItems.pop();
        // One dress-up item among several rewards is enough, as later claims do not clear the
        // flag. It is set before ShowNextOrLeave, which may go straight on to SiwtchScene, where
        // it is read.
        if (reward->itemType == RewardItemType::DressUpItem) {
            panel->openDressUpNextLevel = true;
        }
        reward->Unlock();
        panel->ShowNextOrLeave();
    };
    if (reward->unlockRV) {
        AdMediation::AD()->ShowRewardedAd(kRewardedPlacement, claim);
    } else {
        AdMediation::AD()->ShowInterstitial(kInterstitial, claim);
    }
}

void GameSettlePanel::OnBtnNoThanksClick() {
    if (!canClick || leaving_ || rewardItems.empty()) {
        return;
    }
    // Cleared before the ad, unlike in the claim, because this callback does not check which
    // reward is on top: a second press would drop the next one as well. A claim still waiting for
    // its ad is also turned away by this.
    canClick = false;
    PressFeedback();
    Ref<GameSettlePanel> self(this);
    AdMediation::AD()->ShowInterstitial(kInterstitial, [self] {
        GameSettlePanel* panel = self.Get();
        if (panel == nullptr || panel->rewardItems.empty()) {
            return;
        }
        // Handed over while it is still on top, since the pop removes it from the queue.
        RewardManager::Instance().MissRewardEnqueue(panel->rewardItems.top());
        panel->rewardItems.pop();
        panel->ShowNextOrLeave();
    });
}

// Picks one of three ways on: the dress-up panel if such an item was claimed, the next level if it
// can be played, or else the gallery. SceneSwitchInfo is filled in before the load or the
// next-level panel starts, as it carries the choice across the scene change.
void GameSettlePanel::SiwtchScene() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    SceneSwitchInfo& info = SceneSwitchInfo::Instance();
    if (!openDressUpNextLevel) {
        const MainGameController* main = MainGameController::Instance();
        // After level 4 this asks for level 5; without a controller it asks for level 1.
        int nextId = (main != nullptr ? main->curLevelId : 0) + 1;
        auto* data = ModelManager::GetModel<GameDataModel>();
        auto next = ResourcesManager::LoadPart<LevelCard>(LevelCase::PathOf(nextId));
        // The level must have a card, be open in the gallery and not be completed yet. Replaying
        // level 4 with level 5 already completed therefore returns to the gallery.
        if (next && OpenInGallery(nextId, data) && !Completed(nextId, data)) {
            info.nextLevelCaseID = nextId;
            info.openDressUp = false;
            // A level with an unlock condition is not loaded from here: the next-level panel opens
            // instead. leaving_ stays set, so this panel's buttons remain inactive behind it.
            if (next->unlockCondition != UnlockCondition::None) {
                UIManager::Instance().OpenUI(PanelName::NextLevelPanel);
                return;
            }
            SceneLevelManager::Loading(kGameScene);
            return;
        }
        // SceneSwitchInfo lives for the whole run, so an id from an earlier change would otherwise
        // still be there and a level would be entered.
        info.nextLevelCaseID = 0;
    }
    info.openDressUp = openDressUpNextLevel;
    SceneLevelManager::Loading(kGameScene);
}

// Read from the objects' active flags, so there is no separate state to keep in step. The whole
// panel is tested first because rewardPanel's own flag can still be set after the panel around it
// has closed.
GameSettlePanel::View GameSettlePanel::shownView() const {
    if (!gameObject()->activeInHierarchy()) {
        return View::None;
    }
    if (const CanvasGroup* reward = rewardPanel.Get();
        reward && reward->gameObject()->activeSelf()) {
        return View::Reward;
    }
    return View::Settle;
}

} // namespace pc
