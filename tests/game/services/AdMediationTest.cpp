#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/services/ServicesFixture.h"
#include "sdk/AdOverlay.h"

namespace pc::test {
namespace {

constexpr const char* kInterstitial = AdAccountSettings::InterstitialAdUnitId;

class AdMediationTest : public ServicesTest {
protected:
    /// The analytics ad events of a type ("interstitial", "rewardedVideo", "banner").
    std::vector<std::string> AdEventPlacements(const std::string& type) const {
        std::vector<std::string> placements;
        for (const ServiceEvent& event : sdk->analytics().events()) {
            // The kind is tested first because at() throws for an event that has no adType detail.
            if (event.kind == "ad" && event.details.at("adType") == type) {
                placements.push_back(event.name);
            }
        }
        return placements;
    }
    /// Runs a shown ad to its end and its unit's next load.
    void WatchToTheEnd(double adSeconds) { RunSeconds(adSeconds + 0.1 + AdNetwork::kLoadSeconds); }
};

TEST_F(AdMediationTest, AccessMakesOnePersistentInstanceAndRereadsTheSwitch) {
    StartSdk();
    AdMediation* ad = AdMediation::AD();
    EXPECT_TRUE(AdMediation::isShowAD());
    EXPECT_TRUE(Log::Contains(AdMediation::kAdsOnLog, LogLevel::Info));
    // The switch is written straight to the preferences. AD() has to be called before isShowAD()
    // is checked, since it is the access that reads the stored value again.
    PlayerPrefs::SetInt("IsShowAD", 0);
    EXPECT_EQ(AdMediation::AD(), ad);
    EXPECT_FALSE(AdMediation::isShowAD());
    EXPECT_TRUE(Log::Contains(AdMediation::kAdsOffLog, LogLevel::Info));

    // A Ref can still be asked whether its object exists after the object is destroyed; a raw
    // pointer would dangle by the time of the check below.
    Ref<GameObject> copy(GameObject::Create("Copy"));
    copy->AddComponent<AdMediation>();
    SceneManager::RegisterScene("Next", [](Scene&) {});
    SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_FALSE(copy) << "a second copy destroys itself";
    EXPECT_EQ(AdMediation::AD(), ad) << "the first survives the scene load";
}

TEST_F(AdMediationTest, AccountSettingsHaveTheNetworksForms) {
    // The cast matters: isalnum and isdigit have undefined behaviour for a negative char.
    auto isKeyChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    };
    // Spelled out instead of using isxdigit, which would also accept upper-case letters.
    auto isLowerHex = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
    };
    std::string_view key = AdAccountSettings::AdSdkKey;
    EXPECT_EQ(key.size(), 86u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), isKeyChar));
    for (std::string_view unit :
         {AdAccountSettings::InterstitialAdUnitId, AdAccountSettings::RewardedAdUnitId,
          AdAccountSettings::BannerAdUnitId}) {
        EXPECT_EQ(unit.size(), 16u) << unit;
        EXPECT_TRUE(std::all_of(unit.begin(), unit.end(), isLowerHex)) << unit;
    }
}

TEST_F(AdMediationTest, TwoInterstitialRequestsTenSecondsApartShowOnlyTheFirst) {
    StartAds();
    // With the 1.5 s that StartAds takes, the request comes 30.5 s after the wrapper was made, so
    // the interval has run out.
    RunSeconds(29);
    int first = 0;
    int second = 0;
    ASSERT_TRUE(AdMediation::AD()->ShowInterstitial("Interstitial", [&] { ++first; }));
    EXPECT_EQ(first, 0) << "the game's next step waits for the ad";
    EXPECT_EQ(Time::timeScale(), 0);
    // Taken while the game is paused. The run below goes 0.1 s past the ad's end, so game time may
    // move by that margin but not by the ad's length.
    float gameTime = Time::time();
    RunSeconds(AdNetwork::kInterstitialSeconds + 0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_LT(Time::time() - gameTime, 0.1f) << "the game stood still under the ad";

    // Tops the time since the first request up to 10 s: the ad's length and the 0.1 s margin have
    // already passed, so both are taken off.
    RunSeconds(10 - AdNetwork::kInterstitialSeconds - 0.1);
    EXPECT_FALSE(AdMediation::AD()->ShowInterstitial("Interstitial", [&] { ++second; }));
    EXPECT_EQ(second, 1) << "a skipped ad runs the next step at once";
    EXPECT_TRUE(Log::Contains(AdMediation::kNotReadyLog, LogLevel::Error));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(AdEventPlacements("interstitial"), std::vector<std::string>{"Interstitial"});
}

// One row of the gate: the fill mode and the wait that set the scene, then the expected result.
// `returns` and `shown` agree in these rows but are not the same thing: with ads switched off a
// request returns true although nothing is shown.
struct GateCase {
    const char* name;
    AdFillMode mode;
    double secondsAfterStart;
    bool returns;
    bool shown;
    /// Why the dump's record says it was not shown.
    const char* reason;
};

class InterstitialGateTest : public AdMediationTest,
                             public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterstitialGateTest, ShowsOnlyWhenLoadedAndDueAndOtherwiseGoesOnAtOnce) {
    const GateCase& gate = GetParam();
    StartAds(gate.mode);
    RunSeconds(gate.secondsAfterStart);
    int runs = 0;
    EXPECT_EQ(AdMediation::AD()->ShowInterstitial("UndoAD", [&] { ++runs; }), gate.returns);
    // A refused request has already run its step by now, while a shown ad still holds it back.
    // Both must arrive at exactly one run at the end.
    EXPECT_EQ(runs, gate.shown ? 0 : 1);
    EXPECT_EQ(sdk->ads().overlay() != nullptr, gate.shown);
    // An ASSERT, because the checks below index the first record and would read past the end of an
    // empty list.
    ASSERT_EQ(sdk->ads().shows().size(), 1u) << "every request is recorded";
    EXPECT_EQ(sdk->ads().shows()[0].placement, "UndoAD");
    EXPECT_EQ(sdk->ads().shows()[0].shown, gate.shown);
    EXPECT_EQ(sdk->ads().shows()[0].reason, gate.reason);
    // For a shown ad this lets it end and release its step; for a refused one it checks that
    // nothing runs the step a second time later.
    RunSeconds(AdNetwork::kInterstitialSeconds + 0.1);
    EXPECT_EQ(runs, 1) << "the continuation runs exactly once";
}

// StartAds takes 1.5 s; the interval counts from the wrapper's creation.
INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialGateTest,
    ::testing::Values(GateCase{"TooSoon", AdFillMode::Fill, 28, false, false, "not due"},
                      GateCase{"Due", AdFillMode::Fill, 29, true, true, ""},
                      GateCase{"NotLoaded", AdFillMode::NoFill, 29, false, false, "not ready"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, WithAdsOffEverythingGoesOnAtOnceAndNoBannerShows) {
    StartAds();
    // Switched off only after the ads have loaded, and followed by a wait past the interval, so
    // the refusals below come from the switch and not from a missing or early ad.
    PlayerPrefs::SetInt("IsShowAD", 0);
    RunSeconds(30);
    int steps = 0;
    int rewards = 0;
    for (int i = 0; i < 3; ++i) {
        // Three requests in a row all return true, so with ads off the interval is not applied and
        // going on without an ad is not reported as a failure.
        EXPECT_TRUE(AdMediation::AD()->ShowInterstitial("Interstitial", [&] { ++steps; }));
    }
    EXPECT_EQ(steps, 3);
    AdMediation::AD()->ShowBanner();
    EXPECT_FALSE(sdk->ads().IsBannerShowing(AdAccountSettings::BannerAdUnitId));
    EXPECT_TRUE(AdMediation::AD()->ShowRewardedAd("LevelUnlock", [&] { ++rewards; }));
    EXPECT_EQ(rewards, 1) << "no video to watch, so the reward is granted";
    // Collected in the order of the requests, so the comparison below checks the sequence of the
    // records as well as their reasons.
    std::vector<std::pair<std::string, std::string>> declined;
    for (const AdShow& show : sdk->ads().shows()) {
        EXPECT_FALSE(show.shown);
        declined.emplace_back(AdKindName(show.kind), show.reason);
    }
    using Declined = std::pair<std::string, std::string>;
    EXPECT_EQ(declined, (std::vector<Declined>{{"interstitial", "off"},
                                               {"interstitial", "off"},
                                               {"interstitial", "off"},
                                               {"banner", "off"},
                                               {"rewarded", "off"}}))
        << "every request is recorded, with why it was not shown";
    // A reward granted without a video is not counted as a watched one, and so sends no
    // attribution event either.
    EXPECT_EQ(AdMediation::AD()->RVCount(), 0);
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(AdMediationTest, RewardedVideosCountAndReportTheFirstThirdAndFifth) {
    StartAds();
    // Expected number of attribution events after the first to the sixth video. The third brings
    // RV_3 and the total to 2, the fourth adds nothing, the fifth brings RV_5 and the total to 3.
    const size_t attributionAfter[] = {1, 1, 2, 2, 3, 3};
    int rewards = 0;
    for (int shown = 1; shown <= 6; ++shown) {
        ASSERT_TRUE(AdMediation::AD()->ShowRewardedAd("GetRewardItem", [&] { ++rewards; }));
        // Checked before the video is watched: the count and its report belong to showing the
        // video, not to paying the reward.
        EXPECT_EQ(AttributionEvents().size(), attributionAfter[shown - 1]) << shown;
        // The wait includes the unit's next load; without it the following round would ask for a
        // video that is not ready and stop at the ASSERT.
        WatchToTheEnd(AdNetwork::kRewardedSeconds);
        EXPECT_EQ(rewards, shown);
    }
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"RV_1", "RV_3", "RV_5"}));
    EXPECT_EQ(PlayerPrefs::GetInt("RV_COUNT"), 6);
    EXPECT_EQ(AdEventPlacements("rewardedVideo").size(), 6u);
}

TEST_F(AdMediationTest, APaidOutVideoRestartsTheInterstitialInterval) {
    StartAds();
    RunSeconds(30);
    int rewards = 0;
    ASSERT_TRUE(AdMediation::AD()->ShowRewardedAd("StencilUnlock", [&] { ++rewards; }));
    EXPECT_EQ(Time::timeScale(), 0);
    RunSeconds(AdNetwork::kRewardedSeconds + 0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    // Now 20.1 s past the end of the video. Counted from the wrapper's creation the interval would
    // be long over, so the refusal below shows that the pay-out restarted it. The empty
    // continuation also makes the refusal cope with having no step to run.
    RunSeconds(20);
    EXPECT_FALSE(AdMediation::AD()->ShowInterstitial("Interstitial", {}));
    // Brings the time since the video to 30.6 s. The refused request in between must not restart
    // the interval, or only 10.5 s would have passed.
    RunSeconds(10.5);
    EXPECT_TRUE(AdMediation::AD()->ShowInterstitial("Interstitial", {}));
}

TEST_F(AdMediationTest, AVideoClosedEarlyResumesWithoutItsRewardEvenIfOneIsReportedLater) {
    StartAds();
    int rewards = 0;
    ASSERT_TRUE(AdMediation::AD()->ShowRewardedAd("LevelUnlock", [&] { ++rewards; }));
    RunSeconds(1);
    // Closed one second in, before the reward is earned. The frames that follow let the wrapper
    // hear of it and resume the game.
    sdk->ads().overlay()->Close();
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1);
    // Raised by hand to play a report that comes in after the close. The pending reward has to be
    // dropped by then, or this would pay for a video that was not watched.
    sdk->ads().rewardedEvents().onRewardReceived.Invoke({"reward", 1}, {});
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdMediationTest, TheInterstitialContinuationNeverRunsTwice) {
    StartAds();
    RunSeconds(29);
    int runs = 0;
    ASSERT_TRUE(AdMediation::AD()->ShowInterstitial("Interstitial", [&] { ++runs; }));
    RunSeconds(AdNetwork::kInterstitialSeconds + 0.1);
    ASSERT_EQ(runs, 1);
    // A load failure, a hide and a display failure are raised by hand once the step has run. If
    // any of these handlers still held the continuation, the count would go to 2.
    AdUnitEvents& events = sdk->ads().interstitialEvents();
    AdInfo info{kInterstitial, AdNetwork::kNetworkName, "Interstitial", 0};
    events.onLoadFailed.Invoke({AdErrorCode::NoFill, kInterstitial, "no ad available"});
    events.onHidden.Invoke(info);
    events.onDisplayFailed.Invoke({AdErrorCode::DisplayFailed, kInterstitial, "failed"}, info);
    EXPECT_EQ(runs, 1);
}

TEST_F(AdMediationTest, WhileAnAdIsUpOtherRequestsGoOnAtOnceAndLoadFailuresKeepThePause) {
    StartAds();
    RunSeconds(29);
    int first = 0;
    int second = 0;
    int rewards = 0;
    ASSERT_TRUE(AdMediation::AD()->ShowInterstitial("Interstitial", [&] { ++first; }));
    // This request must run its own step without replacing the one the first ad is holding; the
    // check on `first` further down would catch that.
    EXPECT_FALSE(AdMediation::AD()->ShowInterstitial("UndoAD", [&] { ++second; }));
    EXPECT_EQ(second, 1);
    // Unlike an interstitial's step, a refused reward is not run: going on is harmless to give
    // away, a reward is not.
    EXPECT_FALSE(AdMediation::AD()->ShowRewardedAd("LevelUnlock", [&] { ++rewards; }));
    // A load failure of the other ad kind arrives while the overlay is up. If its handler resumed
    // the game, time would run underneath the ad.
    sdk->ads().rewardedEvents().onLoadFailed.Invoke({AdErrorCode::NoFill, "", "no ad available"});
    EXPECT_EQ(Time::timeScale(), 0) << "the game stays paused under the ad";
    RunSeconds(AdNetwork::kInterstitialSeconds + 0.1);
    EXPECT_EQ(first, 1) << "the first request's step was not lost";
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(AdMediationTest, DisplayFailuresResumeLoadAgainAndRunOnlyTheInterstitialsStep) {
    // In this mode the ads load, so the requests below are accepted and return true, and the
    // failure only comes when the ad is to be displayed.
    StartAds(AdFillMode::Fail);
    RunSeconds(29);
    int steps = 0;
    int rewards = 0;
    EXPECT_TRUE(AdMediation::AD()->ShowInterstitial("Interstitial", [&] { ++steps; }));
    // The pause starts with the request, before the outcome is known, so the failure handler has
    // to undo it.
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    RunSeconds(AdNetwork::kLoadSeconds);
    EXPECT_TRUE(AdMediation::AD()->ShowRewardedAd("LevelUnlock", [&] { ++rewards; }));
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Time::timeScale(), 1);
    // Two load calls for each kind: the one at initialisation and the one that the failed display
    // sets off.
    EXPECT_EQ(CallFrames("ads", "LoadInterstitial").size(), 2u);
    EXPECT_EQ(CallFrames("ads", "LoadRewarded").size(), 2u);
}

// `load` and `failed` are prefixes of journal entries as CallFrames matches them, so they have to
// follow the wording that the ad service records.
struct RetryCase {
    const char* name;
    const char* load;
    const char* failed;
};

class LoadRetryTest : public AdMediationTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(LoadRetryTest, FailedLoadsAreRetriedAfterDoublingDelaysUpToAMinute) {
    StartAds(AdFillMode::NoFill);
    // The seven delays checked below add up to 190 s; the remaining 10 s leave room for the loads
    // in between, so that the eighth load call is reached.
    RunSeconds(200);
    std::vector<int64_t> loads = CallFrames("ads", GetParam().load);
    std::vector<int64_t> failures = CallFrames("ads", GetParam().failed);
    // Doubles from 2 s and stops growing at 64 s, which is why the last two are equal.
    const double delays[] = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_GE(loads.size(), 8u);
    ASSERT_GE(failures.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // Failure i is paired with load i + 1, which leaves the time a load takes out of the gap.
        // Frames are turned into seconds at 60 a second: the first gap should be 120 frames, and
        // 119 to 121 pass.
        double gap = static_cast<double>(loads[i + 1] - failures[i]) / 60.0;
        EXPECT_NEAR(gap, delays[i], 1.5 / 60.0) << "retry " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, LoadRetryTest,
                         ::testing::Values(RetryCase{"Interstitial", "LoadInterstitial",
                                                     "callback interstitial load failed"},
                                           RetryCase{"Rewarded", "LoadRewarded",
                                                     "callback rewarded load failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, TheBannerAskedForEarlyShowsOnceTheSdkHasMadeIt) {
    StartSdk();
    // StartAds is not used here because the banner must be asked for before InitAdSdk, so
    // analytics is started by hand for the events checked below.
    sdk->analytics().Initialize();
    AdMediation* ad = AdMediation::AD();
    ad->ShowBanner();
    // Asked for twice while the SDK is not ready. The single analytics event below shows that
    // waiting requests merge into one.
    ad->ShowBanner();
    ad->InitAdSdk({});
    RunSeconds(AdNetwork::kInitializeSeconds);
    EXPECT_TRUE(sdk->ads().IsBannerShowing(AdAccountSettings::BannerAdUnitId));
    EXPECT_EQ(AdEventPlacements("banner"), std::vector<std::string>{"ShowBanner"});
    ad->HideBanner();
    EXPECT_FALSE(sdk->ads().IsBannerShowing(AdAccountSettings::BannerAdUnitId));
    ad->ShowBanner();
    EXPECT_TRUE(sdk->ads().IsBannerShowing(AdAccountSettings::BannerAdUnitId));
    // Showing the banner again after hiding it is reported as a second event.
    EXPECT_EQ(AdEventPlacements("banner").size(), 2u);
}

} // namespace
} // namespace pc::test
