/*
 * Checks how the game brings up its outside services: the order of SDKManager's calls, what it
 * waits for, and how a remote value may switch ads off. StartManager runs the start-up through one
 * frame; the tests then let time pass and read the journal of service calls, the manager's waiting
 * flag and the stored switch. The rating window is tested separately, without a manager, by
 * stepping the frames that a review request and its launch take.
 */
#include <optional>

#include "engine/scene/Time.h"
#include "game/services/AppStoreRatingTool.h"
#include "game/services/SDKManager.h"
#include "game/services/ServicesFixture.h"

namespace pc::test {
namespace {

class SDKManagerTest : public ServicesTest {
protected:
    /// The start scene's SDK start-up, through its first frame.
    SDKManager* StartManager(SdkSettings settings = {}, bool isShowAD = true) {
        StartSdk(settings);
        // Built inactive, as in a scene, so that Awake sees the layout's value.
        GameObject* object = GameObject::Create("SDKManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<SDKManager>();
        manager->isShowAD = isShowAD;
        object->SetActive(true);
        Frames(1);
        return manager;
    }
};

TEST_F(SDKManagerTest, StartsTheServicesInOrderAndAttributionOnlyOnceAdsHaveInitialised) {
    SDKManager* manager = StartManager();
    long key = CallIndex("ads", "SetAccountKey");
    long ads = CallIndex("ads", "Initialize");
    long social = CallIndex("social", "Init");
    long analytics = CallIndex("analytics", "Initialize");
    // CallIndex gives -1 for a call that was not made. Since the first index is known to be 0 or
    // more, each later "less than" also proves that its call exists: a missing ads call would
    // compare 0 < -1 and fail.
    ASSERT_GE(key, 0);
    EXPECT_LT(key, ads);
    EXPECT_LT(ads, social);
    EXPECT_LT(social, analytics);
    EXPECT_FALSE(sdk->attribution().isInitialized());
    EXPECT_TRUE(manager->isWaitSocialSdk);

    RunSeconds(SocialService::kInitSeconds);
    EXPECT_FALSE(manager->isWaitSocialSdk);
    EXPECT_EQ(sdk->social().activations(), 1);
    RunSeconds(AdNetwork::kInitializeSeconds);
    ASSERT_TRUE(sdk->attribution().isInitialized());
    // Compares journal positions, since attribution being initialised at the end would not show
    // that it waited for the ad SDK's callback.
    EXPECT_GT(CallIndex("attribution", "Initialize"), CallIndex("ads", "callback initialized"));
    EXPECT_EQ(GameObject::Find("SDKManager")->scene(), GameObject::Find("AdMediation")->scene())
        << "both live in the persistent scene";
}

TEST_F(SDKManagerTest, AttributionNeverStartsWhenTheAdSdkNeverInitialises) {
    StartManager(WithAds(AdFillMode::Off));
    // When ads do answer, initialisation and first loads together take 1.5 s, so 10 s would also
    // catch a late start.
    RunSeconds(10);
    EXPECT_FALSE(sdk->attribution().isInitialized());
}

TEST_F(SDKManagerTest, ASocialSdkThatNeverAnswersKeepsTheLoaderWaiting) {
    SdkSettings settings;
    settings.socialNever = true;
    SDKManager* manager = StartManager(settings);
    RunSeconds(10);
    EXPECT_TRUE(manager->isWaitSocialSdk);
}

TEST_F(SDKManagerTest, AnAlreadyInitialisedSocialSdkIsActivatedAtOnce) {
    SDKManager* manager = StartManager();
    RunSeconds(SocialService::kInitSeconds);
    // Set back by hand so that the second call has something to clear. No frame is run before the
    // checks, so the flag must be cleared within the call itself.
    manager->isWaitSocialSdk = true;
    manager->InitSocialSdk();
    EXPECT_FALSE(manager->isWaitSocialSdk);
    // One activation from the normal start-up and one from the repeated call.
    EXPECT_EQ(sdk->social().activations(), 2);
    EXPECT_TRUE(Log::Contains(SDKManager::kAlreadyActivatedLog, LogLevel::Error));
}

// One remote answer and the switch it should leave behind, 1 for on and 0 for off. Only the exact
// lower-case "off" stores 0. "Off", "no" and a key that is not sent all store 1, even over a build
// default of false.
struct RemoteCase {
    const char* name;
    std::optional<std::string> adsOn;
    bool buildDefault;
    int storedAfterUpdate;
};

class RemoteSwitchTest : public SDKManagerTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteSwitchTest, OnlyARemoteOffTurnsAdsOff) {
    const RemoteCase& remote = GetParam();
    SdkSettings settings;
    // An absent value leaves the key out of the map, which is a different case from sending a key
    // with some other text.
    if (remote.adsOn) {
        settings.remoteConfig["AdsOn"] = *remote.adsOn;
    }
    StartManager(settings, remote.buildDefault);
    EXPECT_EQ(PlayerPrefs::GetInt("IsShowAD"), remote.buildDefault ? 1 : 0)
        << "the build default holds until the remote values arrive";
    RunSeconds(AnalyticsService::kRemoteConfigSeconds);
    EXPECT_EQ(PlayerPrefs::GetInt("IsShowAD"), remote.storedAfterUpdate);
    // Access copies the stored switch into the flag that the next line reads.
    AdMediation::AD();
    EXPECT_EQ(AdMediation::isShowAD(), remote.storedAfterUpdate == 1);
}

INSTANTIATE_TEST_SUITE_P(Sdk, RemoteSwitchTest,
                         ::testing::Values(RemoteCase{"off", "off", true, 0},
                                           RemoteCase{"Off", "Off", true, 1},
                                           RemoteCase{"no", "no", false, 1},
                                           RemoteCase{"absent", std::nullopt, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SDKManagerTest, AnUpdateBeforeTheRemoteValuesAreReadyLeavesTheSwitch) {
    SdkSettings settings;
    settings.remoteConfig["AdsOn"] = "off";
    StartManager(settings);
    // Called by hand before the remote values have arrived. The "off" in the settings must not
    // count yet, so the switch keeps the build default.
    SDKManager::MyOnRemoteConfigsUpdatedEvent();
    EXPECT_EQ(PlayerPrefs::GetInt("IsShowAD"), 1);
}

// `opened` tells whether the log line for a finished review is expected; `launches` counts how
// often the review was really launched, which is 0 when the request fails.
struct ReviewCase {
    const char* name;
    bool requestsFail;
    bool opened;
    int launches;
};

class RatingWindowTest : public ServicesTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(RatingWindowTest, RequestsThenLaunchesTheReviewOrLogsTheRequestError) {
    const ReviewCase& review = GetParam();
    SdkSettings settings;
    settings.reviewFail = review.requestsFail;
    StartSdk(settings);
    AppStoreRatingTool* tool = AppStoreRatingTool::Instance();
    EXPECT_EQ(AppStoreRatingTool::Instance(), tool);
    tool->PullUpRatingWindow();
    EXPECT_TRUE(Log::Contains(AppStoreRatingTool::kPullUpLog, LogLevel::Info));
    // Long enough for the request and then the launch, with two frames to spare for the tool to
    // react.
    Frames(StoreReview::kRequestFrames + StoreReview::kLaunchFrames + 2);
    EXPECT_EQ(Log::Contains(AppStoreRatingTool::kReviewOverLog, LogLevel::Info), review.opened);
    // Compared with the flag instead of just expected, so the granted case also checks that no
    // request error was logged.
    EXPECT_EQ(Log::Contains(fmt::format(AppStoreRatingTool::kRequestFailedLog, "InternalError"),
                            LogLevel::Error),
              review.requestsFail);
    EXPECT_EQ(sdk->review().launches(), review.launches);
}

INSTANTIATE_TEST_SUITE_P(Sdk, RatingWindowTest,
                         ::testing::Values(ReviewCase{"Granted", false, true, 1},
                                           ReviewCase{"RequestError", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pc::test
