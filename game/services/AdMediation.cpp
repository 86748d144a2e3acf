/*
 * Drives interstitial, rewarded and banner ads from the ad SDK's events. `InitAdSdk` starts the
 * SDK, whose answer attaches the listeners and loads the first ads; after that, a closed or failed
 * full-screen ad triggers the next load. A show method makes its checks, calls `BeginAd`, stores
 * the continuation and hands over to the SDK; a later hidden, reward or display-failure event
 * settles that continuation. Both full-screen kinds share `adOnScreen_`, so one excludes the
 * other.
 */
#include "game/services/AdMediation.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/VelmoTools.h"
#include "game/services/AdAccountSettings.h"
#include "sdk/AdNetwork.h"
#include "sdk/AnalyticsService.h"
#include "sdk/AttributionService.h"
#include "sdk/Sdk.h"

namespace pc {

namespace {

constexpr const char* kRewardedCountKey = "RV_COUNT";

/// Takes the continuation out of its field before running it, so it can run only once.
void RunOnce(std::function<void()>& continuation) {
    // The field is already empty when the continuation runs, so one that shows another ad can
    // store its own continuation there without losing it.
    if (std::function<void()> taken = std::exchange(continuation, nullptr)) {
        taken();
    }
}

void TrackAdShown(AdEventType type, const std::string& placement) {
    Sdk::Analytics().TrackAdEvent(AdEventAction::RewardReceived, type, AdNetwork::kNetworkName,
                                  placement);
}

} // namespace

bool AdMediation::isShowAD() {
    return GameContext::Current().Get<Switch>().isShowAD;
}

AdMediation* AdMediation::AD() {
    if (!_instantiate) {
        GameObject* object = GameObject::Create("AdMediation");
        _instantiate = object->AddComponent<AdMediation>();
    }
    // The show methods test this copy, not the stored value, so a value `SDKManager` writes during
    // the run takes effect at the next `AD()` call.
    GameContext::Current().Get<Switch>().isShowAD = PlayerPrefs::GetInt("IsShowAD", 1) == 1;
    Log::Write(LogLevel::Info, isShowAD() ? kAdsOnLog : kAdsOffLog);
    return _instantiate.Get();
}

// The first instance to wake takes the slot; a later one destroys its whole object and returns
// before it is made persistent.
void AdMediation::Awake() {
    if (!_instantiate) {
        _instantiate = this;
    } else if (_instantiate.Get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    GameObject::DontDestroyOnLoad(gameObject());
}

void AdMediation::Update() {
    // Counts up from 0, so the first interstitial also waits the full interval, and it stands
    // still while `BeginAd` holds the time scale at 0.
    _CountDown += Time::deltaTime();
}

void AdMediation::InitAdSdk(std::function<void()> initAllSDK) {
    if (sdkStarted_) {
        Log::Warning("AdMediation::InitAdSdk: the ad SDK is already started; ignored");
        return;
    }
    // Set before the SDK answers, so a second call during start-up is refused too; that call's
    // continuation is dropped.
    sdkStarted_ = true;
    AdNetwork& ads = Sdk::Ads();
    // Listening comes before `Initialize`, so an immediate answer is not missed.
    ads.onInitialized().AddListener(Ref<Object>(this), [this, initAllSDK = std::move(initAllSDK)] {
        OnSdkInitialized(initAllSDK);
    });
    ads.SetAccountKey(AdAccountSettings::AdSdkKey);
    ads.Initialize();
}

void AdMediation::OnSdkInitialized(const std::function<void()>& initAllSDK) {
    Log::Info("Ad mediation SDK initialised");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    if (initAllSDK) {
        initAllSDK();
    }
}

void AdMediation::InitializeInterstitialAds() {
    AdUnitEvents& events = Sdk::Ads().interstitialEvents();
    Ref<Object> owner(this);
    events.onLoaded.AddListener(owner, [this](const AdInfo&) { OnInterstitialLoadedEvent(); });
    events.onLoadFailed.AddListener(
        owner, [this](const AdError& error) { OnInterstitialLoadFailedEvent(error); });
    events.onDisplayed.AddListener(
        owner, [](const AdInfo&) { Log::Info("On Interstitial Displayed Event"); });
    events.onDisplayFailed.AddListener(owner, [this](const AdError& error, const AdInfo&) {
        OnInterstitialAdFailedToDisplayEvent(error);
    });
    events.onClicked.AddListener(owner,
                                 [](const AdInfo&) { Log::Info("OnInterstitialClickedEvent"); });
    events.onHidden.AddListener(owner, [this](const AdInfo&) { OnInterstitialHiddenEvent(); });
    // The first load follows the listeners, so its outcome reaches them.
    LoadInterstitial();
}

void AdMediation::InitializeRewardedAds() {
    AdUnitEvents& events = Sdk::Ads().rewardedEvents();
    Ref<Object> owner(this);
    events.onLoaded.AddListener(owner, [this](const AdInfo&) { retryAttempt_Rewarded = 0; });
    events.onLoadFailed.AddListener(
        owner, [this](const AdError& error) { OnRewardedAdLoadFailedEvent(error); });
    events.onDisplayFailed.AddListener(owner, [this](const AdError& error, const AdInfo&) {
        OnRewardedAdFailedToDisplayEvent(error);
    });
    events.onHidden.AddListener(owner, [this](const AdInfo&) { OnRewardedAdHiddenEvent(); });
    events.onRewardReceived.AddListener(
        owner, [this](const AdReward&, const AdInfo&) { OnRewardedAdReceivedRewardEvent(); });
    LoadRewardedAd();
}

void AdMediation::InitializeBannerAds() {
    AdNetwork& ads = Sdk::Ads();
    ads.CreateBanner(AdAccountSettings::BannerAdUnitId, BannerPosition::BottomCenter);
    ads.SetBannerColor(AdAccountSettings::BannerAdUnitId, Color(0, 0, 0, 1));
    // Until this is set, `ShowBanner` and `HideBanner` keep the request in `isShowingBanner`
    // without calling the SDK's banner; the check below then catches up.
    bannerCreated_ = true;
    // The game may ask for the banner before the SDK has made it.
    if (isShowingBanner) {
        ads.ShowBanner(AdAccountSettings::BannerAdUnitId, "ShowBanner");
    }
}

bool AdMediation::ShowInterstitial(const std::string& adName,
                                   std::function<void()> callbackFunction) {
    AdNetwork& ads = Sdk::Ads();
    if (!isShowAD()) {
        ads.RecordDeclinedShow(AdKind::Interstitial, adName, "off");
        if (callbackFunction) {
            callbackFunction();
        }
        return true;
    }
    const char* declined = InterstitialDeclined();
    if (declined == nullptr) {
        // Pause, flag and continuation are in place before the SDK call, so an event raised during
        // that call finds them ready.
        BeginAd();
        InterstitialCallbackFunction = std::move(callbackFunction);
        ads.ShowInterstitial(AdAccountSettings::InterstitialAdUnitId, adName);
        TrackAdShown(AdEventType::Interstitial, adName);
        return true;
    }
    ads.RecordDeclinedShow(AdKind::Interstitial, adName, declined);
    // The continuation of an ad already on screen stays for that ad's close.
    if (callbackFunction) {
        callbackFunction();
    }
    Log::Error(kNotReadyLog);
    return false;
}

// Returns the first reason that applies, which also goes into the declined-show record. With 30
// seconds required, a count of 29.9 is "not due", while exactly 30 passes on to the readiness
// check.
const char* AdMediation::InterstitialDeclined() const {
    if (adOnScreen_) {
        return "already showing";
    }
    if (_CountDown < _Show_AD_Number) {
        return "not due";
    }
    if (!Sdk::Ads().IsInterstitialReady(AdAccountSettings::InterstitialAdUnitId)) {
        return "not ready";
    }
    return nullptr;
}

// Unlike an interstitial, a rewarded video has no interval to wait for, and a refusal leaves the
// callback unrun, since running it would pay the reward without a video.
bool AdMediation::ShowRewardedAd(const std::string& adName,
                                 std::function<void()> callbackFunction) {
    AdNetwork& ads = Sdk::Ads();
    if (!isShowAD()) {
        ads.RecordDeclinedShow(AdKind::Rewarded, adName, "off");
        // With ads switched off there is no video to earn the reward by; withholding it would
        // lock every video-gated item for good.
        if (callbackFunction) {
            callbackFunction();
        }
        return true;
    }
    if (adOnScreen_ || !ads.IsRewardedReady(AdAccountSettings::RewardedAdUnitId)) {
        ads.RecordDeclinedShow(AdKind::Rewarded, adName,
                               adOnScreen_ ? "already showing" : "not ready");
        Log::Error(kNotReadyLog);
        return false;
    }
    BeginAd();
    RewardedCallbackFunction = std::move(callbackFunction);
    ads.ShowRewarded(AdAccountSettings::RewardedAdUnitId, adName);
    TrackAdShown(AdEventType::RewardedVideo, adName);
    // The count rises when the video is shown, before it is known whether the reward is earned. A
    // stored 2 becomes 3 and sends "RV_3"; a stored 3 becomes 4 and sends nothing.
    int32_t count = RVCount() + 1;
    SetRVCount(count);
    if (count == 5) {
        Sdk::Attribution().TrackEvent("RV_5");
    } else if (count == 3) {
        Sdk::Attribution().TrackEvent("RV_3");
    } else if (count == 1) {
        Sdk::Attribution().TrackEvent("RV_1");
    }
    return true;
}

void AdMediation::ShowBanner() {
    // Returning before `isShowingBanner` is set means a request refused here leaves nothing for
    // `InitializeBannerAds` to show later.
    if (!isShowAD()) {
        Sdk::Ads().RecordDeclinedShow(AdKind::Banner, "ShowBanner", "off");
        return;
    }
    if (isShowingBanner) {
        return;
    }
    isShowingBanner = true;
    if (bannerCreated_) {
        Sdk::Ads().ShowBanner(AdAccountSettings::BannerAdUnitId, "ShowBanner");
    }
    TrackAdShown(AdEventType::Banner, "ShowBanner");
}

void AdMediation::HideBanner() {
    if (bannerCreated_) {
        Sdk::Ads().HideBanner(AdAccountSettings::BannerAdUnitId);
    }
    // Cleared even when no banner exists yet, which cancels a show still waiting for its creation.
    isShowingBanner = false;
}

int32_t AdMediation::RVCount() const {
    return PlayerPrefs::GetInt(kRewardedCountKey, 0);
}

void AdMediation::SetRVCount(int32_t value) {
    PlayerPrefs::SetInt(kRewardedCountKey, value);
}

void AdMediation::LoadInterstitial() {
    Sdk::Ads().LoadInterstitial(AdAccountSettings::InterstitialAdUnitId);
}

void AdMediation::LoadRewardedAd() {
    Sdk::Ads().LoadRewarded(AdAccountSettings::RewardedAdUnitId);
}

void AdMediation::OnInterstitialLoadedEvent() {
    retryAttempt_nterstitial = 0;
    Log::Info("OnInterstitialLoadedEvent");
}

void AdMediation::OnInterstitialLoadFailedEvent(const AdError& error) {
    RetryFailedLoad(retryAttempt_nterstitial, &AdMediation::LoadInterstitial,
                    "OnInterstitialLoadFailedEvent", error);
}

// The game's next step runs although no ad appeared, or the game would stay stuck behind it.
// `_CountDown` is kept, so the next interstitial need not wait a new interval.
void AdMediation::OnInterstitialAdFailedToDisplayEvent(const AdError& error) {
    RecoverFromFailedDisplay(&AdMediation::LoadInterstitial, "OnInterstitialAdFailedToDisplayEvent",
                             error);
    RunOnce(InterstitialCallbackFunction);
}

void AdMediation::OnInterstitialHiddenEvent() {
    // The game is resumed and the interval restarted before the continuation runs, so with ads on
    // and the default interval, an interstitial it asks for is declined as "not due".
    EndAd();
    _CountDown = 0;
    RunOnce(InterstitialCallbackFunction);
    LoadInterstitial();
    Log::Info("OnInterstitialHiddenEvent???");
}

void AdMediation::OnRewardedAdLoadFailedEvent(const AdError& error) {
    RetryFailedLoad(retryAttempt_Rewarded, &AdMediation::LoadRewardedAd,
                    "OnRewardedAdLoadFailedEvent", error);
}

void AdMediation::OnRewardedAdFailedToDisplayEvent(const AdError& error) {
    RecoverFromFailedDisplay(&AdMediation::LoadRewardedAd, "OnRewardedAdFailedToDisplayEvent",
                             error);
    // The reward is discarded, so a video that could not be shown pays nothing.
    RewardedCallbackFunction = nullptr;
}

void AdMediation::OnRewardedAdHiddenEvent() {
    EndAd();
    // Closed before the end: the reward must not be paid by a later video's callback.
    RewardedCallbackFunction = nullptr;
    LoadRewardedAd();
}

// `adOnScreen_` stays set until the hidden event, so with ads on, another ad requested by the
// reward callback is declined as "already showing".
void AdMediation::OnRewardedAdReceivedRewardEvent() {
    Time::SetTimeScale(1);
    _CountDown = 0;
    RunOnce(RewardedCallbackFunction);
}

void AdMediation::BeginAd() {
    adOnScreen_ = true;
    Time::SetTimeScale(0);
}

void AdMediation::EndAd() {
    adOnScreen_ = false;
    Time::SetTimeScale(1);
}

void AdMediation::RetryFailedLoad(int32_t& attempt, void (AdMediation::*load)(),
                                  std::string_view eventName, const AdError& error) {
    // A failed load belongs to no ad on screen: it neither resumes the game under an ad nor
    // runs a continuation (which the close of its own ad runs).
    if (!adOnScreen_) {
        Time::SetTimeScale(1);
    }
    // The counter is raised first, so the first failure passes 1; a successful load sets it back
    // to 0.
    RetryLater(++attempt, load);
    Log::Info("{}: {}", eventName, error.message);
}

void AdMediation::RecoverFromFailedDisplay(void (AdMediation::*load)(), std::string_view eventName,
                                           const AdError& error) {
    (this->*load)();
    Log::Info("{}: {}", eventName, error.message);
    EndAd();
}

void AdMediation::RetryLater(int32_t attempt, void (AdMediation::*load)()) {
    // Attempt 1 waits 2 seconds, attempt 3 waits 8, and from attempt 6 on the wait stays at 64;
    // the cap also keeps the shift within the range of `int`.
    float delay = static_cast<float>(1 << std::min(6, attempt));
    StartCoroutine(VelmoTools::DelayCourntine(delay, [this, load] { (this->*load)(); }));
}

} // namespace pc
