#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdOverlay.h"
#include "sdk/BannerStrip.h"
#include "sdk/SdkFixture.h"

namespace pc::test {
namespace {

// One id serves interstitials, rewarded ads and banners alike. Tests that mix kinds rely on each
// kind keeping its own readiness and events under the same id.
constexpr const char* kUnit = "0123456789abcdef";

/// Listens to every callback of one kind of unit, noting the frame of each.
class AdEventLog {
public:
    // The listeners capture this, so a log must stay at its address, uncopied and unmoved, for as
    // long as its events can fire.
    explicit AdEventLog(AdUnitEvents& events) {
        events.onLoaded.AddListener([this](const AdInfo&) { Note("loaded"); });
        events.onLoadFailed.AddListener([this](const AdError& e) {
            Note("load failed");
            lastError = e.code;
        });
        events.onDisplayed.AddListener([this](const AdInfo&) { Note("displayed"); });
        events.onDisplayFailed.AddListener([this](const AdError& e, const AdInfo&) {
            Note("display failed");
            lastError = e.code;
        });
        events.onClicked.AddListener([this](const AdInfo&) { Note("clicked"); });
        events.onRevenuePaid.AddListener([this](const AdInfo& info) {
            Note("revenue paid");
            revenue = info.revenue;
        });
        events.onRewardReceived.AddListener(
            [this](const AdReward&, const AdInfo&) { Note("reward received"); });
        events.onHidden.AddListener([this](const AdInfo& info) {
            Note("hidden");
            hiddenPlacement = info.placement;
        });
    }

    // Entry i here and entry i of frames describe the same callback. Clearing only one of the two
    // lists ends that pairing.
    std::vector<std::string> names;
    std::vector<int64_t> frames;
    // NoFill is also the starting value, so look in names for a failure before trusting this; a
    // successful callback leaves it untouched.
    AdErrorCode lastError = AdErrorCode::NoFill;
    double revenue = 0;
    std::string hiddenPlacement;

private:
    // Reads the frame counter inside the callback, so frames holds the frame of delivery rather
    // than the frame of the request.
    void Note(const char* name) {
        names.emplace_back(name);
        frames.push_back(Time::frameCount());
    }
};

using Names = std::vector<std::string>;

class AdNetworkTest : public SdkTest {
protected:
    // Looked up through sdk on each use, because StartSdk replaces the services and would leave a
    // stored reference dangling. StartSdk must have run first, as sdk is null until then.
    AdNetwork& ads() { return sdk->ads(); }
};

TEST_F(AdNetworkTest, InitialisesAfterAShortDelayAndNeverInsideTheCall) {
    StartSdk();
    int calls = 0;
    ads().onInitialized().AddListener([&calls] { ++calls; });
    ads().SetAccountKey("key");
    ads().Initialize();
    EXPECT_EQ(calls, 0);
    // At 60 frames a second the 0.1 held back is 6 frames, so this stops just short of the delay
    // and the next step crosses it.
    RunSeconds(AdNetwork::kInitializeSeconds - 0.1);
    EXPECT_FALSE(ads().isInitialized());
    RunSeconds(0.1);
    EXPECT_TRUE(ads().isInitialized());
    // A repeated call once initialised must not raise the event again: the count is still 1 after
    // another 120 frames.
    ads().Initialize();
    RunSeconds(2);
    EXPECT_EQ(calls, 1);
}

// InitializeAds can't be used here, since it asserts that initialisation succeeds. Ten seconds, or
// 600 frames, pass without the event, and a load is then refused with an error in the log instead
// of a load failed callback.
TEST_F(AdNetworkTest, AnAbsentNetworkNeverInitialisesAndRefusesLoads) {
    StartSdk(WithAds(AdFillMode::Off));
    bool initialized = false;
    ads().onInitialized().AddListener([&initialized] { initialized = true; });
    ads().Initialize();
    RunSeconds(10);
    EXPECT_FALSE(initialized);
    AdEventLog log(ads().interstitialEvents());
    ads().LoadInterstitial(kUnit);
    RunSeconds(2);
    EXPECT_TRUE(log.names.empty());
    EXPECT_TRUE(Log::Contains(fmt::format(AdNetwork::kNotInitialisedLog, "Load"), LogLevel::Error));
}

TEST_F(AdNetworkTest, InterstitialLoadsShowsAndHidesInLaterFramesWhileTheGameIsPaused) {
    StartSdk();
    InitializeAds();
    AdEventLog log(ads().interstitialEvents());
    ads().LoadInterstitial(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds - 0.05);
    EXPECT_FALSE(ads().IsInterstitialReady(kUnit));
    RunSeconds(0.05);
    ASSERT_EQ(log.names, Names{"loaded"});
    EXPECT_TRUE(ads().IsInterstitialReady(kUnit));

    // Zero time scale stops game time, so everything from here on can only advance if the ad runs
    // on a clock that ignores the scale.
    Time::SetTimeScale(0);
    float gameTime = Time::time();
    int64_t showFrame = Time::frameCount();
    ads().ShowInterstitial(kUnit, "Interstitial");
    // Still just "loaded": the overlay exists as soon as the show call returns, while the
    // displayed callback waits for the next frame.
    EXPECT_EQ(log.names.size(), 1u);
    ASSERT_NE(ads().overlay(), nullptr);
    EXPECT_FALSE(ads().IsInterstitialReady(kUnit)) << "a shown ad is used up";
    Frames(1);
    EXPECT_EQ(log.names, (Names{"loaded", "displayed", "revenue paid"}));
    // Index 1 is "displayed", so this pins the callback to exactly one frame after the call.
    EXPECT_EQ(log.frames[1], showFrame + 1);
    EXPECT_GT(log.revenue, 0);

    // The extra 0.05 seconds is 3 frames of slack past the ad's length, so the close and its
    // hidden callback both fall inside the run.
    RunSeconds(AdNetwork::kInterstitialSeconds + 0.05);
    EXPECT_EQ(log.names.back(), "hidden");
    EXPECT_EQ(log.hiddenPlacement, "Interstitial");
    EXPECT_EQ(ads().overlay(), nullptr);
    EXPECT_EQ(GameObject::Find("AdOverlay"), nullptr);
    EXPECT_EQ(Time::time(), gameTime) << "the game's clock stood still throughout";
    ASSERT_EQ(ads().shows().size(), 1u);
    EXPECT_EQ(ads().shows()[0].kind, AdKind::Interstitial);
    EXPECT_EQ(ads().shows()[0].placement, "Interstitial");
    EXPECT_TRUE(ads().shows()[0].shown);
}

// The label shows whole seconds left, rounded up. It starts at 5; after 1.5 seconds 3.5 remain and
// it reads 4, and after 4.5 seconds 0.5 remains and it reads 1. Time scale is zero all the while,
// so a countdown on game time would stay at 5.
TEST_F(AdNetworkTest, TheCountdownRunsOnRealTime) {
    StartSdk();
    InitializeAds();
    ads().LoadRewarded(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds);
    Time::SetTimeScale(0);
    ads().ShowRewarded(kUnit, "GetRewardItem");
    Text* countdown = GameObject::Find("AdOverlay/AdPanel/txt_countdown")->GetComponent<Text>();
    EXPECT_EQ(countdown->text(), "5");
    RunSeconds(1.5);
    EXPECT_EQ(countdown->text(), "4");
    RunSeconds(3);
    EXPECT_EQ(countdown->text(), "1");
    EXPECT_EQ(GameObject::Find("AdOverlay/AdPanel/txt_title")->GetComponent<Text>()->text(), "Ad");
}

// A failed load must release the unit: the second request produces its own "load failed" rather
// than being swallowed as already pending.
TEST_F(AdNetworkTest, NoFillFailsEveryLoadAndALaterLoadMayTryAgain) {
    StartSdk(WithAds(AdFillMode::NoFill));
    InitializeAds();
    AdEventLog log(ads().rewardedEvents());
    ads().LoadRewarded(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds);
    EXPECT_EQ(log.names, Names{"load failed"});
    EXPECT_EQ(log.lastError, AdErrorCode::NoFill);
    EXPECT_FALSE(ads().IsRewardedReady(kUnit));
    ads().LoadRewarded(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds);
    EXPECT_EQ(log.names, (Names{"load failed", "load failed"}));
}

// In this mode the load succeeds and the failure comes only at the show. No overlay is created,
// the callback is deferred past the call, and the attempt is still recorded in shows() with shown
// false and a reason.
TEST_F(AdNetworkTest, FailModeLoadsButFailsToDisplay) {
    StartSdk(WithAds(AdFillMode::Fail));
    InitializeAds();
    AdEventLog log(ads().interstitialEvents());
    ads().LoadInterstitial(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds);
    ASSERT_TRUE(ads().IsInterstitialReady(kUnit));
    ads().ShowInterstitial(kUnit, "UndoAD");
    EXPECT_EQ(ads().overlay(), nullptr);
    EXPECT_EQ(log.names, Names{"loaded"});
    RunSeconds(5);
    EXPECT_EQ(log.names, (Names{"loaded", "display failed"}));
    EXPECT_EQ(log.lastError, AdErrorCode::DisplayFailed);
    ASSERT_EQ(ads().shows().size(), 1u);
    EXPECT_FALSE(ads().shows()[0].shown);
    EXPECT_EQ(ads().shows()[0].reason, "display failed");
}

TEST_F(AdNetworkTest, ShowingWithoutALoadedAdOrOverAnotherFailsToDisplay) {
    StartSdk();
    InitializeAds();
    AdEventLog interstitial(ads().interstitialEvents());
    AdEventLog rewarded(ads().rewardedEvents());
    // Nothing has been loaded yet, so the show is refused with NotReady.
    ads().ShowInterstitial(kUnit, "Interstitial");
    Frames(1);
    EXPECT_EQ(interstitial.names, Names{"display failed"});
    EXPECT_EQ(interstitial.lastError, AdErrorCode::NotReady);

    ads().LoadInterstitial(kUnit);
    ads().LoadRewarded(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds);
    ads().ShowInterstitial(kUnit, "Interstitial");
    // Both ads are loaded, but the interstitial already holds the screen. The rewarded show is
    // therefore refused with AlreadyShowing, and its loaded ad stays available for a later try.
    ads().ShowRewarded(kUnit, "LevelUnlock");
    Frames(1);
    EXPECT_EQ(rewarded.names, (Names{"loaded", "display failed"}));
    EXPECT_EQ(rewarded.lastError, AdErrorCode::AlreadyShowing);
    EXPECT_TRUE(ads().IsRewardedReady(kUnit)) << "a refused show keeps the ad";
}

TEST_F(AdNetworkTest, RewardedClosedEarlyPaysNothingAndRunToTheEndPaysBeforeHiding) {
    StartSdk();
    InitializeAds();
    AdEventLog log(ads().rewardedEvents());
    ads().LoadRewarded(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds);
    ads().ShowRewarded(kUnit, "StencilUnlock");
    RunSeconds(1);
    // Closed after 1 second, before the ad has run its length, so the list below has "hidden" but
    // no "reward received". Revenue is paid all the same, because it follows display and not
    // completion.
    Tap("AdOverlay/AdPanel/btn_closeAd");
    Frames(1);
    EXPECT_EQ(log.names, (Names{"loaded", "displayed", "revenue paid", "hidden"}));
    EXPECT_EQ(ads().overlay(), nullptr);

    // The first show used up its ad, so another load is needed before showing again.
    ads().LoadRewarded(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds);
    // Drops the first show's entries and the new "loaded", leaving only the second show's
    // callbacks to compare.
    log.names.clear();
    ads().ShowRewarded(kUnit, "StencilUnlock");
    RunSeconds(AdNetwork::kRewardedSeconds + 0.1);
    // The order matters to game code: the reward arrives before "hidden", so a hidden handler can
    // already tell whether it was earned.
    EXPECT_EQ(log.names, (Names{"displayed", "revenue paid", "reward received", "hidden"}));
}

TEST_F(AdNetworkTest, PressingTheAdReportsAClick) {
    StartSdk();
    InitializeAds();
    AdEventLog log(ads().interstitialEvents());
    ads().LoadInterstitial(kUnit);
    RunSeconds(AdNetwork::kLoadSeconds);
    ads().ShowInterstitial(kUnit, "Interstitial");
    Frames(1);
    Tap("AdOverlay/AdPanel/txt_title");
    Frames(1);
    EXPECT_EQ(log.names, (Names{"loaded", "displayed", "revenue paid", "clicked"}));
    EXPECT_NE(ads().overlay(), nullptr) << "a click does not close the ad";
}

// A banner needs no load call here: it is created hidden, and ShowBanner takes effect at once,
// without a frame step. Hiding it adds no entry to shows(), which still holds one.
TEST_F(AdNetworkTest, TheBannerIsAStripAtTheBottomShownOnlyWithFill) {
    StartSdk();
    InitializeAds();
    ads().CreateBanner(kUnit, BannerPosition::BottomCenter);
    ads().SetBannerColor(kUnit, Color::black());
    EXPECT_FALSE(ads().IsBannerShowing(kUnit));
    ads().ShowBanner(kUnit, "ShowBanner");
    EXPECT_TRUE(ads().IsBannerShowing(kUnit));
    Rect strip =
        GameObject::Find("AdBanner/img_banner")->GetComponent<RectTransform>()->screenRect();
    // A y of 0 is the bottom edge of the screen, so the strip sits flush against it.
    EXPECT_FLOAT_EQ(strip.y, 0);
    EXPECT_FLOAT_EQ(strip.height, BannerStrip::kHeight);
    EXPECT_FLOAT_EQ(strip.width, 1080);
    ads().HideBanner(kUnit);
    EXPECT_FALSE(ads().IsBannerShowing(kUnit));
    ASSERT_EQ(ads().shows().size(), 1u);
    EXPECT_EQ(ads().shows()[0].kind, AdKind::Banner);
    EXPECT_TRUE(ads().shows()[0].shown);

    // New services start with an empty shows() list, so index 0 below is this banner and not the
    // one above.
    StartSdk(WithAds(AdFillMode::NoFill));
    InitializeAds();
    ads().CreateBanner(kUnit, BannerPosition::BottomCenter);
    ads().ShowBanner(kUnit, "ShowBanner");
    EXPECT_FALSE(ads().IsBannerShowing(kUnit));
    EXPECT_FALSE(ads().shows()[0].shown);
    EXPECT_EQ(ads().shows()[0].reason, "no fill");
}

TEST_F(AdNetworkTest, RevenueFollowsTheSeed) {
    // Rebuilds the services on each call so that the random sequence restarts from the seed. The
    // revenue is returned by value because the log ends with the lambda.
    auto revenueOfFirstShow = [this](uint64_t seed) {
        SdkSettings settings;
        settings.seed = seed;
        StartSdk(settings);
        InitializeAds();
        AdEventLog log(ads().interstitialEvents());
        ads().LoadInterstitial(kUnit);
        RunSeconds(AdNetwork::kLoadSeconds);
        ads().ShowInterstitial(kUnit, "Interstitial");
        Frames(1);
        return log.revenue;
    };
    double first = revenueOfFirstShow(7);
    // Exact comparison of doubles is intended: equal seeds must repeat the same draws bit for bit,
    // while seed 8 must give another amount.
    EXPECT_EQ(revenueOfFirstShow(7), first);
    EXPECT_NE(revenueOfFirstShow(8), first);
}

} // namespace
} // namespace pc::test
