#pragma once

#include <string>

#include "engine/ui/UiEvent.h"

namespace pc {

/// The kinds of ad unit the network serves.
enum class AdKind { Interstitial, Rewarded, Banner };

/// "interstitial", "rewarded" or "banner".
inline const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    case AdKind::Banner:
        return "banner";
    }
    return "banner";
}

/// Where a banner sits on the screen.
enum class BannerPosition { BottomCenter };

/// The ad a callback is about.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    /// The placement the ad was shown for; empty for load callbacks.
    std::string placement;
    /// What the impression earned, in dollars; 0 until the ad is displayed.
    double revenue = 0;
};

enum class AdErrorCode {
    /// The network had no ad to give.
    NoFill,
    /// The ad loaded but could not be put on screen.
    DisplayFailed,
    /// Show was called while no ad of the unit was loaded.
    NotReady,
    /// Show was called while another full-screen ad was on screen.
    AlreadyShowing,
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string adUnitId;
    /// A readable reason; never empty.
    std::string message;
};

/// What a rewarded ad pays out.
struct AdReward {
    std::string label;
    int amount = 0;
};

/// The life-cycle callbacks of one kind of full-screen unit. Every callback comes on the main
/// thread in a frame after the call that caused it. Rewarded units alone report rewards.
struct AdUnitEvents {
    UiEvent<const AdInfo&> onLoaded;
    UiEvent<const AdError&> onLoadFailed;
    UiEvent<const AdInfo&> onDisplayed;
    UiEvent<const AdError&, const AdInfo&> onDisplayFailed;
    UiEvent<const AdInfo&> onClicked;
    UiEvent<const AdInfo&> onRevenuePaid;
    /// Comes before onHidden, and only when the ad ran to its end.
    UiEvent<const AdReward&, const AdInfo&> onRewardReceived;
    UiEvent<const AdInfo&> onHidden;
};

/// One request to show an ad, as the state dump lists it.
struct AdShow {
    AdKind kind = AdKind::Interstitial;
    /// The placement the game named; can be empty.
    std::string placement;
    /// The ad went on screen.
    bool shown = false;
    /// Why it did not: "off", "not due", "not ready", "already showing", "display failed",
    /// "no fill" or "no banner"; empty when shown.
    std::string reason;
};

} // namespace pc
