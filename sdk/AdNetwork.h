#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "sdk/AdTypes.h"
#include "sdk/SdkSettings.h"

namespace pc {

class AdOverlay;
class BannerStrip;
class SdkJournal;
class SdkScheduler;

/// The local ad mediation network. Initialise it, then load, check and show interstitial and
/// rewarded ads per ad unit and show or hide banners. Every callback comes on the main thread in
/// a later frame. A shown full-screen ad is an AdOverlay counting down real seconds; the ad is
/// used up by showing it, so each show needs a new load.
class AdNetwork {
public:
    /// The name the network gives itself in ad events.
    static constexpr const char* kNetworkName = "LocalAdNetwork";
    static constexpr double kInitializeSeconds = 0.5;
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kInterstitialSeconds = 3.0;
    static constexpr double kRewardedSeconds = 5.0;

    AdNetwork(AdFillMode mode, uint64_t seed, SdkScheduler& scheduler, SdkJournal& journal);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// The publisher's account key; set before Initialize.
    void SetAccountKey(std::string key);
    /// Starts the network; onInitialized follows after kInitializeSeconds (never when the
    /// network is off). A second call is ignored.
    void Initialize();
    /// Called once when the network has initialised.
    UiEvent<>& onInitialized() { return onInitialized_; }
    bool isInitialized() const { return initialized_; }

    /// Asks for one ad of the unit; loaded or load failed follows after kLoadSeconds. Ignored
    /// while the unit is loading or holds an ad; refused before initialisation.
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    /// Puts the unit's ad on screen for `placement`; displayed (or display failed) follows.
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement);
    AdUnitEvents& interstitialEvents() { return interstitial_.events; }

    void LoadRewarded(const std::string& adUnitId);
    bool IsRewardedReady(const std::string& adUnitId) const;
    /// As ShowInterstitial; the reward comes only if the ad runs to its end.
    void ShowRewarded(const std::string& adUnitId, const std::string& placement);
    AdUnitEvents& rewardedEvents() { return rewarded_.events; }

    /// Makes the unit's banner, hidden. Refused before initialisation.
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerColor(const std::string& adUnitId, const Color& color);
    /// Shows the banner for `placement` (it stays hidden without fill or with display failures).
    void ShowBanner(const std::string& adUnitId, const std::string& placement);
    void HideBanner(const std::string& adUnitId);
    bool IsBannerShowing(const std::string& adUnitId) const;

    /// Every show request so far, oldest first: the show calls, and those the game declined
    /// before calling.
    const std::vector<AdShow>& shows() const { return shows_; }
    /// Records a request the game declined without calling show, and why.
    void RecordDeclinedShow(AdKind kind, const std::string& placement, std::string reason);
    /// The full-screen ad on screen, or nullptr.
    AdOverlay* overlay() const;

    /// Reports what happened on the overlay since the last frame; the services call it once a
    /// frame.
    void Update();

    /// Logged, with the call's name, when a call needs the network initialised and it is not.
    static constexpr const char* kNotInitialisedLog =
        "AdNetwork::{}: the network has not initialised yet (wait for onInitialized)";

private:
    enum class LoadState { Empty, Loading, Ready };
    struct FullscreenUnits {
        AdKind kind;
        AdUnitEvents events;
        std::map<std::string, LoadState> states;
    };

    void Load(FullscreenUnits& units, const std::string& adUnitId);
    bool IsReady(const FullscreenUnits& units, const std::string& adUnitId) const;
    void Show(FullscreenUnits& units, const std::string& adUnitId, const std::string& placement);
    void FailDisplay(FullscreenUnits& units, AdInfo info, AdErrorCode code, std::string reason,
                     std::string message);
    void Finish(bool ranToEnd);
    /// Logs the misuse and returns false when the network has not initialised.
    bool CheckInitialized(const char* call);
    BannerStrip* Banner(const std::string& adUnitId, const char* call) const;
    void Note(std::string call);
    /// Runs `callback` a frame or more later, noting it in the journal when it runs.
    void Later(double seconds, std::string name, std::function<void()> callback);

    AdFillMode mode_;
    Rng rng_;
    SdkScheduler& scheduler_;
    SdkJournal& journal_;
    std::string accountKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    UiEvent<> onInitialized_;
    FullscreenUnits interstitial_{AdKind::Interstitial, {}, {}};
    FullscreenUnits rewarded_{AdKind::Rewarded, {}, {}};
    std::map<std::string, Ref<BannerStrip>> banners_;
    std::vector<AdShow> shows_;
    Ref<AdOverlay> overlay_;
    /// The unit kind and ad on screen while overlay_ is set.
    FullscreenUnits* showing_ = nullptr;
    AdInfo showingInfo_;
};

} // namespace pc
