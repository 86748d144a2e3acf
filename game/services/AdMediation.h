#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/LiveInstance.h"

namespace pc {

struct AdError;
struct AdInfo;
struct AdReward;

/// The game's one gate to ads. Interstitials are shown at most once per _Show_AD_Number seconds
/// of game time and their continuation always runs exactly once (after the ad, or at once);
/// a rewarded video's continuation is the reward and runs only when it is earned. The game is
/// paused (time scale 0) while an ad is on screen, failed loads are retried with a growing
/// delay, and everything honours the stored ads switch "IsShowAD".
class AdMediation : public Component {
public:
    /// Ads are switched on in this run; refreshed from "IsShowAD" (default 1) at every AD().
    static bool isShowAD();

    /// The live instance, made on a new persistent object if there is none. Refreshes isShowAD
    /// and logs the switch on every access.
    static AdMediation* AD();

    /// Minimum game time between two interstitials, in seconds.
    float _Show_AD_Number = 30;
    /// Game time since the last interstitial closed or the last rewarded video paid out.
    float _CountDown = 0;
    /// The next step of the game behind the interstitial on screen; empty when none is.
    std::function<void()> InterstitialCallbackFunction;
    /// The reward of the rewarded video on screen; empty when none is.
    std::function<void()> RewardedCallbackFunction;
    /// The banner is wanted on screen (it appears once the SDK has made it).
    bool isShowingBanner = false;
    /// Consecutive failed interstitial loads.
    int32_t retryAttempt_nterstitial = 0;
    /// Consecutive failed rewarded loads.
    int32_t retryAttempt_Rewarded = 0;

    /// Starts the SDK; initAllSDK (can be empty) runs once it has initialised. Called once.
    void InitAdSdk(std::function<void()> initAllSDK);

    /// Shows an interstitial for the placement adName when one is loaded, ads are on and the
    /// interval has passed; callbackFunction (can be empty) then runs when it closes. Otherwise
    /// it runs at once. False when ads are on but none was shown.
    bool ShowInterstitial(const std::string& adName, std::function<void()> callbackFunction);
    /// Shows a rewarded video; callbackFunction (can be empty) runs when the reward is earned.
    /// While ads are off the reward is granted at once. False when no video is ready.
    bool ShowRewardedAd(const std::string& adName, std::function<void()> callbackFunction);
    void ShowBanner();
    void HideBanner();

    /// Rewarded videos shown since install ("RV_COUNT").
    int32_t RVCount() const;
    void SetRVCount(int32_t value);

    void LoadInterstitial();
    void LoadRewardedAd();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();

    /// Logged each time the stored ads switch is read.
    static constexpr const char* kAdsOnLog = "广告是开启状态...";
    static constexpr const char* kAdsOffLog = "广告是关闭状态...";
    /// Logged when ads are on but the ad asked for is not shown.
    static constexpr const char* kNotReadyLog = "广告还没准备好";

protected:
    void Awake() override;
    void Update() override;

private:
    void OnSdkInitialized(const std::function<void()>& initAllSDK);
    void OnInterstitialLoadedEvent();
    void OnInterstitialLoadFailedEvent(const AdError& error);
    void OnInterstitialAdFailedToDisplayEvent(const AdError& error);
    void OnInterstitialHiddenEvent();
    void OnRewardedAdLoadFailedEvent(const AdError& error);
    void OnRewardedAdFailedToDisplayEvent(const AdError& error);
    void OnRewardedAdHiddenEvent();
    void OnRewardedAdReceivedRewardEvent();

    /// Why an interstitial cannot be shown now ("already showing", "not due", "not ready"), or
    /// nullptr when it can.
    const char* InterstitialDeclined() const;
    /// Pauses the game for an ad going on screen.
    void BeginAd();
    /// Resumes the game once the ad on screen has gone.
    void EndAd();
    /// Counts a failed load of one ad kind (attempt is its counter), resumes the game unless an
    /// ad is on screen, schedules the retry and logs eventName with the error.
    void RetryFailedLoad(int32_t& attempt, void (AdMediation::*load)(), std::string_view eventName,
                         const AdError& error);
    /// Reloads the ad kind that failed to show, logs eventName with the error and resumes the
    /// game; the caller settles that ad's continuation.
    void RecoverFromFailedDisplay(void (AdMediation::*load)(), std::string_view eventName,
                                  const AdError& error);
    /// Retries a load after 2^min(6, attempt) seconds of game time.
    void RetryLater(int32_t attempt, void (AdMediation::*load)());

    /// The run's ads switch, kept by the live game context.
    struct Switch {
        bool isShowAD = true;
    };

    static inline LiveInstance<AdMediation> _instantiate;

    bool sdkStarted_ = false;
    bool bannerCreated_ = false;
    /// One of our full-screen ads is on screen: the game is paused and no other may start.
    bool adOnScreen_ = false;
};

} // namespace pc
