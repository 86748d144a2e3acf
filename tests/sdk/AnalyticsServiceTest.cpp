#include "sdk/SdkFixture.h"

namespace pc::test {
namespace {

class AnalyticsServiceTest : public SdkTest {
protected:
    // Goes through sdk each time, so StartSdk must have been called first.
    AnalyticsService& analytics() { return sdk->analytics(); }
};

TEST_F(AnalyticsServiceTest, RemoteValuesArriveWithTheUpdatedEventAfterInitialisation) {
    SdkSettings settings;
    settings.remoteConfig = {{"AdsOn", "off"}};
    StartSdk(settings);
    std::vector<std::string> seen;
    // The listener does its lookup inside the callback, which proves that the values are in place
    // before the event is raised. A "on" in seen would mean the event came too early.
    analytics().onRemoteConfigUpdated().AddListener(
        [this, &seen] { seen.push_back(analytics().GetRemoteValue("AdsOn", "on")); });
    analytics().Initialize();
    EXPECT_FALSE(analytics().IsRemoteConfigReady());
    // Until the configuration arrives a lookup gives the caller's default, even for a key that the
    // settings do contain.
    EXPECT_EQ(analytics().GetRemoteValue("AdsOn", "on"), "on") << "nothing has arrived yet";
    RunSeconds(AnalyticsService::kRemoteConfigSeconds - 0.1);
    EXPECT_TRUE(seen.empty());
    RunSeconds(0.1);
    EXPECT_EQ(seen, std::vector<std::string>{"off"});
    EXPECT_TRUE(analytics().IsRemoteConfigReady());
    EXPECT_EQ(analytics().GetRemoteValue("Missing", "fallback"), "fallback");
    // Another 300 frames must not raise the event a second time.
    RunSeconds(5);
    EXPECT_EQ(seen.size(), 1u);
}

// Readiness means that the fetch has finished, not that it brought any values. Code waiting for it
// would hang if an empty configuration left it false.
TEST_F(AnalyticsServiceTest, AnEmptyConfigurationStillBecomesReady) {
    StartSdk();
    analytics().Initialize();
    RunSeconds(AnalyticsService::kRemoteConfigSeconds);
    EXPECT_TRUE(analytics().IsRemoteConfigReady());
    EXPECT_EQ(analytics().GetRemoteValue("AdsOn", "on"), "on");
}

TEST_F(AnalyticsServiceTest, RecordsProgressionAndAdEventsOnlyAfterInitialisation) {
    StartSdk();
    analytics().TrackProgression(ProgressionStatus::Start, "00001");
    EXPECT_TRUE(analytics().events().empty());
    EXPECT_TRUE(Log::Contains(fmt::format(AnalyticsService::kNotInitialisedLog, "TrackProgression"),
                              LogLevel::Error));

    analytics().Initialize();
    // No frames are run after Initialize: recording does not wait for the remote configuration.
    analytics().TrackProgression(ProgressionStatus::Complete, "00012");
    analytics().TrackAdEvent(AdEventAction::RewardReceived, AdEventType::RewardedVideo,
                             AdNetwork::kNetworkName, "GetRewardItem");
    const std::vector<ServiceEvent>& events = analytics().events();
    // Initialize records itself as entry 0, so the two tracked calls are entries 1 and 2. The
    // progression sent before it is absent.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, "initialize");
    EXPECT_EQ(events[1].kind, "progression");
    EXPECT_EQ(events[1].name, "00012");
    EXPECT_EQ(events[1].details.at("status"), "complete");
    EXPECT_EQ(events[2].kind, "ad");
    EXPECT_EQ(events[2].name, "GetRewardItem");
    EXPECT_EQ(events[2].details.at("action"), "rewardReceived");
    EXPECT_EQ(events[2].details.at("adType"), "rewardedVideo");
    EXPECT_EQ(events[2].details.at("network"), AdNetwork::kNetworkName);
}

TEST_F(AnalyticsServiceTest, AttributionRecordsCustomEventsOnlyAfterInitialisation) {
    StartSdk();
    AttributionService& attribution = sdk->attribution();
    attribution.TrackEvent("RV_1");
    EXPECT_TRUE(attribution.events().empty());
    attribution.Initialize();
    attribution.TrackEvent("RV_3");
    attribution.TrackEvent("");
    // Entry 0 comes from Initialize and entry 1 is RV_3. RV_1 came before initialisation and is
    // dropped, and the last call adds no entry.
    ASSERT_EQ(attribution.events().size(), 2u);
    EXPECT_EQ(attribution.events()[1].kind, "custom");
    EXPECT_EQ(attribution.events()[1].name, "RV_3");
}

} // namespace
} // namespace pc::test
