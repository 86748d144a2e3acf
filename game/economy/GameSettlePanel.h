#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioClipData.h"
#include "game/core/LiveInstance.h"
#include "game/core/UIBase.h"
#include "game/economy/RewardManager.h"

namespace pc {

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class RadialRotate;
class RawImage;
class RectTransform;
class RewardItem;
class Text;
class UiImage;

/// The end-of-level panel. The settlement view celebrates (the badge, the counter running up to
/// the level's pay, the comment bubbles), sends the coins flying into the coin counter and shows
/// Next; the reward view then offers the rewards that fell due one at a time, each to claim
/// (free or behind a rewarded video) or decline; with none left the panel leaves the game scene
/// for the next level, its unlock panel or the gallery. Every press may show an ad first.
///
/// The panel never changes the coin total: the exhibit stage pays the coins, the counter here
/// only shows them.
class GameSettlePanel : public UIBase {
public:
    /// The views, for the state dump.
    enum class View { None, Settle, Reward };

    float commentPopInterval = 0.3f;
    Ref<CanvasGroup> settlePanel;
    Ref<GameObject> epicBase;
    Ref<Button> btn_Next;
    Ref<RawImage> rawImage;
    Ref<Text> txt_coinCount;
    std::vector<Ref<GameObject>> allComments;
    Ref<CanvasGroup> rewardPanel;
    Ref<RectTransform> rewardItemBase;
    Ref<RadialRotate> radial_rotate;
    Ref<Animator> rewardPanelAnim;
    Ref<UiImage> rewardItem_Black;
    Ref<UiImage> rewardItem_Fill;
    Ref<Text> txt_rewardItemName;
    Ref<Text> txt_progress;
    float fillTimer = 1;
    Ref<UiImage> img_claimRV;
    Ref<Button> btn_claim;
    Ref<Button> btn_nothanks;
    AudioClipData sfx_commentPop;
    AudioClipData sfx_rewardPop;
    /// Claim and decline are taken only while set: from the end of a reward's fill to the press.
    bool canClick = false;
    /// A dress-up item was claimed in this settlement: the player goes to the gallery and the
    /// dress-up panel.
    bool openDressUpNextLevel = false;
    /// The rewards still to present; the top is the one on screen.
    RewardManager::RewardStack rewardItems;

    /// The coins the counter runs up to: the level's pay.
    static constexpr int kSettleCoins = 80;
    static constexpr float kBadgeDelay = 0.4f;
    static constexpr float kCountSeconds = 2.0f;
    static constexpr float kCoinFlightSeconds = 1.0f;
    /// The animation state the reward view plays for each reward.
    static constexpr const char* kRewardPopState = "RewardAnimPop";
    /// Logged when no reward is left to offer, before the scene is left.
    static constexpr const char* kNoRewardLog = "满足条件的奖励为空，直接切场景";

    /// The panel once the manager has made it in this run, else null.
    static GameSettlePanel* Instance() { return _instance.Get(); }

    void OnEnter() override;

    void OnBtnNextClick();
    void OnBtnClaimClick();
    void OnBtnNoThanksClick();
    /// Shows the reward view for `rewardItem`: the icon fills up, then claim and decline take.
    void ShowRewardPanel(const std::shared_ptr<RewardItem>& rewardItem);
    /// Leaves the game scene: the next level when it is open and not yet completed (through its
    /// unlock panel when it is bought), else the gallery, with the dress-up panel when clothes
    /// were claimed.
    void SiwtchScene();
    void ResetSettlePanel();

    /// The view on screen (None while the panel is closed).
    View shownView() const;
    /// The rewards offered at this opening, in order, and the one on screen (null in the
    /// settlement view).
    const std::vector<std::shared_ptr<RewardItem>>& offered() const { return offered_; }
    std::shared_ptr<RewardItem> current() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine PlayGameSettlePanelAnim();
    /// Shows the next reward, or leaves when none is left.
    void ShowNextOrLeave();
    void PressFeedback() const;

    static inline LiveInstance<GameSettlePanel> _instance;

    RoutineHandle sequence_;
    Tween count_;
    Tween fill_;
    std::vector<std::shared_ptr<RewardItem>> offered_;
    Color fillingTint_ = Color::white();
    /// Next was taken at this opening: a second press does nothing.
    bool nextTaken_ = false;
    /// The scene is being left: no press does anything more.
    bool leaving_ = false;
};

std::string_view GameSettleViewName(GameSettlePanel::View view);

} // namespace pc
