/*
 * Simulates an ad network in memory and hands its results back through the scheduler. The
 * interstitial and rewarded calls journal themselves, then share Load and Show, which work on the
 * state and events of whichever set of units they are given. A unit goes from Empty to Loading to
 * Ready and returns to Empty when it is shown. While an ad is up, Update polls the overlay for
 * presses and for its end, and Finish then queues the closing callbacks. Banners take a simpler
 * path: they are switched on and off directly and raise no events.
 */
#include "sdk/AdNetwork.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "sdk/AdOverlay.h"
#include "sdk/BannerStrip.h"
#include "sdk/SdkJournal.h"
#include "sdk/SdkScheduler.h"

namespace pc {

namespace {

constexpr const char* kService = "ads";

// Destroys the whole game object rather than the component alone. Null is accepted, so callers can
// pass a reference whose target is already gone.
void DestroyObjectOf(Component* component) {
    if (component != nullptr) {
        GameObject::Destroy(component->gameObject());
    }
}

} // namespace

AdNetwork::AdNetwork(AdFillMode mode, uint64_t seed, SdkScheduler& scheduler, SdkJournal& journal)
    : mode_(mode), rng_(seed), scheduler_(scheduler), journal_(journal) {}

// The overlay and the banners are created to survive scene loads, so the network has to remove
// them itself.
AdNetwork::~AdNetwork() {
    DestroyObjectOf(overlay_.Get());
    for (const auto& [id, banner] : banners_) {
        DestroyObjectOf(banner.Get());
    }
}

void AdNetwork::SetAccountKey(std::string key) {
    if (key.empty()) {
        Log::Error("AdNetwork::SetAccountKey: the account key is empty; it is not set");
        return;
    }
    accountKey_ = std::move(key);
    Note("SetAccountKey");
}

void AdNetwork::Initialize() {
    Note("Initialize");
    if (initializing_) {
        Log::Warning("AdNetwork::Initialize: the network is already initialising; ignored");
        return;
    }
    // A missing key only warns; initialisation goes ahead regardless.
    if (accountKey_.empty()) {
        Log::Warning("AdNetwork::Initialize: no account key set (call SetAccountKey first)");
    }
    // Set before the Off check and not cleared afterwards, so a repeated call is ignored during
    // the wait, after it, and in Off mode too.
    initializing_ = true;
    // In Off mode initialized_ stays false, so CheckInitialized goes on refusing loads and new
    // banners.
    if (mode_ == AdFillMode::Off) {
        return;
    }
    Later(kInitializeSeconds, "callback initialized", [this] {
        // Set before the event is raised, so a listener can load ads or create banners straight
        // from its handler.
        initialized_ = true;
        onInitialized_.Invoke();
    });
}

void AdNetwork::LoadInterstitial(const std::string& adUnitId) {
    Note("LoadInterstitial " + adUnitId);
    Load(interstitial_, adUnitId);
}

bool AdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(interstitial_, adUnitId);
}

void AdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Note(fmt::format("ShowInterstitial {} {}", adUnitId, placement));
    Show(interstitial_, adUnitId, placement);
}

void AdNetwork::LoadRewarded(const std::string& adUnitId) {
    Note("LoadRewarded " + adUnitId);
    Load(rewarded_, adUnitId);
}

bool AdNetwork::IsRewardedReady(const std::string& adUnitId) const {
    return IsReady(rewarded_, adUnitId);
}

void AdNetwork::ShowRewarded(const std::string& adUnitId, const std::string& placement) {
    Note(fmt::format("ShowRewarded {} {}", adUnitId, placement));
    Show(rewarded_, adUnitId, placement);
}

// Shared by both full-screen kinds. In Fail mode the load still succeeds, because that mode only
// takes effect in Show.
void AdNetwork::Load(FullscreenUnits& units, const std::string& adUnitId) {
    if (adUnitId.empty()) {
        Log::Error("AdNetwork: load of a {} with an empty ad unit id; ignored",
                   AdKindName(units.kind));
        return;
    }
    if (!CheckInitialized("Load")) {
        return;
    }
    // The lookup adds an unknown unit with a zero value, which is Empty, so units need no
    // registration.
    LoadState& state = units.states[adUnitId];
    // A repeated load is dropped silently and gets no callback of its own; the caller hears only
    // about the first one.
    if (state != LoadState::Empty) {
        return;
    }
    state = LoadState::Loading;
    std::string kind = AdKindName(units.kind);
    if (mode_ == AdFillMode::NoFill) {
        // The id is captured by copy because the caller's string may be gone when this runs. The
        // units are a member of the network and can be captured by reference.
        Later(kLoadSeconds, fmt::format("callback {} load failed {}", kind, adUnitId),
              [&units, adUnitId] {
                  // Emptied before the event, so a listener can retry at once; a unit still marked
                  // Loading would ignore the new load.
                  units.states[adUnitId] = LoadState::Empty;
                  units.events.onLoadFailed.Invoke(
                      {AdErrorCode::NoFill, adUnitId, "no ad available"});
              });
        return;
    }
    Later(kLoadSeconds, fmt::format("callback {} loaded {}", kind, adUnitId), [&units, adUnitId] {
        // Marked Ready first, so a listener can show the ad from inside onLoaded.
        units.states[adUnitId] = LoadState::Ready;
        units.events.onLoaded.Invoke({adUnitId, kNetworkName, "", 0});
    });
}

bool AdNetwork::IsReady(const FullscreenUnits& units, const std::string& adUnitId) const {
    // Uses find because the lookup must not add an entry for a unit that was merely asked about.
    auto found = units.states.find(adUnitId);
    return found != units.states.end() && found->second == LoadState::Ready;
}

// Each outcome adds one entry to shows_ and queues its callbacks; no listener runs inside this
// call. Revenue is drawn only for an ad that goes on screen, so refused shows do not advance the
// random sequence. A draw of 0.1234 gives 0.0005 + 0.001234 = 0.001734, which rounds to 0.00173.
void AdNetwork::Show(FullscreenUnits& units, const std::string& adUnitId,
                     const std::string& placement) {
    AdInfo info{adUnitId, kNetworkName, placement, 0};
    // Checked before the unit is touched, so a show refused for this reason keeps its loaded ad.
    if (overlay_) {
        FailDisplay(units, info, AdErrorCode::AlreadyShowing, "already showing",
                    "another ad is on screen");
        return;
    }
    if (!IsReady(units, adUnitId)) {
        FailDisplay(units, info, AdErrorCode::NotReady, "not ready",
                    "no ad of this unit is loaded");
        return;
    }
    // Used up before the Fail check, so an ad that fails to display also needs a new load.
    units.states[adUnitId] = LoadState::Empty;
    if (mode_ == AdFillMode::Fail) {
        FailDisplay(units, info, AdErrorCode::DisplayFailed, "display failed",
                    "the ad could not be displayed");
        return;
    }
    shows_.push_back({units.kind, placement, true, ""});
    // Revenue in whole hundred-thousandths of a dollar, so dumps read cleanly.
    info.revenue = std::round((0.0005 + rng_.NextDouble() * 0.01) * 1e5) / 1e5;
    // Update and Finish work from these two fields, so both must be set whenever an overlay is
    // opened.
    showing_ = &units;
    showingInfo_ = info;
    bool rewarded = units.kind == AdKind::Rewarded;
    overlay_ = AdOverlay::Open("Ad", rewarded ? kRewardedSeconds : kInterstitialSeconds);
    std::string kind = AdKindName(units.kind);
    // A delay of zero still goes through the scheduler, so the caller gets control back before any
    // listener runs.
    Later(0, fmt::format("callback {} displayed {}", kind, adUnitId),
          [&units, info] { units.events.onDisplayed.Invoke(info); });
    Later(0, fmt::format("callback {} revenue paid {}", kind, adUnitId),
          [&units, info] { units.events.onRevenuePaid.Invoke(info); });
}

// `reason` goes into the shows_ record, while `message` is what listeners receive. Show calls this
// before it sets any revenue, so the reported revenue is 0.
void AdNetwork::FailDisplay(FullscreenUnits& units, AdInfo info, AdErrorCode code,
                            std::string reason, std::string message) {
    shows_.push_back({units.kind, info.placement, false, std::move(reason)});
    AdError error{code, info.adUnitId, std::move(message)};
    Later(0, fmt::format("callback {} display failed {}", AdKindName(units.kind), info.adUnitId),
          [&units, error, info] { units.events.onDisplayFailed.Invoke(error, info); });
}

// Adds to shows_ only: nothing is journaled and no callback follows.
void AdNetwork::RecordDeclinedShow(AdKind kind, const std::string& placement, std::string reason) {
    shows_.push_back({kind, placement, false, std::move(reason)});
}

AdOverlay* AdNetwork::overlay() const {
    return overlay_.Get();
}

void AdNetwork::Update() {
    if (showing_ == nullptr) {
        return;
    }
    AdOverlay* overlay = overlay_.Get();
    if (overlay == nullptr) {
        // Something else destroyed the overlay: the ad is over all the same.
        Finish(false);
        return;
    }
    // Bound to the member events rather than reached through showing_, which Finish may clear
    // before the queued callbacks run.
    AdUnitEvents& events = showing_->events;
    // Clicks are taken before the end is checked, so presses from the ad's last frame are still
    // reported. Three presses queue three callbacks.
    for (int clicks = overlay->TakeClicks(); clicks > 0; --clicks) {
        Later(0,
              fmt::format("callback {} clicked {}", AdKindName(showing_->kind),
                          showingInfo_.adUnitId),
              [&events, info = showingInfo_] { events.onClicked.Invoke(info); });
    }
    // Running out wins over closing: if both are true in one frame, the reward is still given. A
    // rewarded ad closed with 2 seconds left passes false and earns none.
    if (overlay->finished() || overlay->closed()) {
        Finish(overlay->finished());
    }
}

// Needs showing_ to be set. `info` refers to showingInfo_, but the callbacks capture a copy, so a
// following Show can overwrite the field before they run.
void AdNetwork::Finish(bool ranToEnd) {
    FullscreenUnits& units = *showing_;
    std::string kind = AdKindName(units.kind);
    const AdInfo& info = showingInfo_;
    // Queued ahead of the hidden callback, the order that AdUnitEvents promises.
    if (ranToEnd && units.kind == AdKind::Rewarded) {
        Later(0, fmt::format("callback {} reward received {}", kind, info.adUnitId),
              [&units, info] {
                  units.events.onRewardReceived.Invoke({"reward", 1}, info);
              });
    }
    Later(0, fmt::format("callback {} hidden {}", kind, info.adUnitId),
          [&units, info] { units.events.onHidden.Invoke(info); });
    DestroyObjectOf(overlay_.Get());
    // Cleared explicitly, so a Show later in the same frame is not refused as already showing.
    overlay_.Reset();
    showing_ = nullptr;
}

void AdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
    Note("CreateBanner " + adUnitId);
    if (adUnitId.empty() || !CheckInitialized("CreateBanner")) {
        return;
    }
    // An entry can outlive its banner if something else destroyed the object. Such an entry tests
    // false and is replaced below.
    if (banners_.contains(adUnitId) && banners_[adUnitId]) {
        Log::Warning("AdNetwork::CreateBanner: the banner {} exists already", adUnitId);
        return;
    }
    banners_[adUnitId] = BannerStrip::Create();
}

void AdNetwork::SetBannerColor(const std::string& adUnitId, const Color& color) {
    Note("SetBannerColor " + adUnitId);
    if (BannerStrip* banner = Banner(adUnitId, "SetBannerColor")) {
        banner->SetBackgroundColor(color);
    }
}

// Raises no callbacks; the outcome is visible only in shows_, the journal and IsBannerShowing.
void AdNetwork::ShowBanner(const std::string& adUnitId, const std::string& placement) {
    Note(fmt::format("ShowBanner {} {}", adUnitId, placement));
    BannerStrip* banner = Banner(adUnitId, "ShowBanner");
    bool shown = banner != nullptr && mode_ == AdFillMode::Fill;
    std::string reason;
    if (banner == nullptr) {
        reason = "no banner";
    } else if (!shown) {
        // Off cannot get this far, since creating a banner needs an initialised network.
        reason = mode_ == AdFillMode::NoFill ? "no fill" : "display failed";
    }
    shows_.push_back({AdKind::Banner, placement, shown, std::move(reason)});
    if (shown) {
        banner->SetShown(true);
    }
}

void AdNetwork::HideBanner(const std::string& adUnitId) {
    Note("HideBanner " + adUnitId);
    if (BannerStrip* banner = Banner(adUnitId, "HideBanner")) {
        banner->SetShown(false);
    }
}

// An unknown banner is simply not showing; unlike Banner, this logs no error.
bool AdNetwork::IsBannerShowing(const std::string& adUnitId) const {
    auto found = banners_.find(adUnitId);
    return found != banners_.end() && found->second && found->second->shown();
}

BannerStrip* AdNetwork::Banner(const std::string& adUnitId, const char* call) const {
    auto found = banners_.find(adUnitId);
    if (found == banners_.end() || !found->second) {
        Log::Error("AdNetwork::{}: no banner {} (call CreateBanner first)", call, adUnitId);
        return nullptr;
    }
    return found->second.Get();
}

bool AdNetwork::CheckInitialized(const char* call) {
    if (!initialized_) {
        Log::Error(kNotInitialisedLog, call);
    }
    return initialized_;
}

void AdNetwork::Note(std::string call) {
    journal_.Record(kService, std::move(call));
}

// The name is journaled when the callback fires, not when it is queued, so it stands just ahead of
// calls its listeners make. The closure holds `this`, so the network must still exist when it
// runs.
void AdNetwork::Later(double seconds, std::string name, std::function<void()> callback) {
    scheduler_.After(seconds, [this, name = std::move(name), callback = std::move(callback)] {
        Note(name);
        callback();
    });
}

} // namespace pc
