#include "sdk/SdkFixture.h"

namespace pc::test {
namespace {

using SocialServiceTest = SdkTest;

TEST_F(SocialServiceTest, InitCompletesOnceAfterAShortDelay) {
    StartSdk();
    SocialService& social = sdk->social();
    int completions = 0;
    social.Init([&] { ++completions; }, [](bool) {});
    // Too early: this logs an error and is not counted, which is why activations() is 1 and not 2
    // after the later call.
    social.ActivateApp();
    EXPECT_TRUE(Log::Contains(SocialService::kNotInitialisedLog, LogLevel::Error));
    EXPECT_EQ(completions, 0);
    RunSeconds(SocialService::kInitSeconds);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
    EXPECT_EQ(social.activations(), 1);
    // A second Init when already initialised does not run its completion callback, so the count
    // stays at 1.
    social.Init([&] { ++completions; }, [](bool) {});
    RunSeconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SocialServiceTest, NeverModeNeverCompletes) {
    SdkSettings settings;
    settings.socialNever = true;
    StartSdk(settings);
    bool completed = false;
    sdk->social().Init([&] { completed = true; }, [](bool) {});
    // A run of 600 frames stands in for never; neither the callback nor the flag may change.
    RunSeconds(10);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(sdk->social().IsInitialized());
}

// One run of the request test: the setting to apply and the error code it must lead to.
struct ReviewCase {
    bool requestsFail;
    ReviewErrorCode requestError;
};

class StoreReviewTest : public SdkTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(StoreReviewTest, RequestCompletesAFewFramesLater) {
    SdkSettings settings;
    settings.reviewFail = GetParam().requestsFail;
    StartSdk(settings);
    ReviewManager manager = sdk->review().CreateManager();
    std::shared_ptr<const ReviewOperation> request = manager.RequestFlow();
    // Stops one frame short, so the next single frame must be the one that completes the request.
    Frames(StoreReview::kRequestFrames - 1);
    EXPECT_FALSE(request->isDone());
    Frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), GetParam().requestError);
    // Review info is present exactly when the request succeeded.
    EXPECT_EQ(request->reviewInfo().has_value(), !GetParam().requestsFail);
}

INSTANTIATE_TEST_SUITE_P(Sdk, StoreReviewTest,
                         ::testing::Values(ReviewCase{false, ReviewErrorCode::NoError},
                                           ReviewCase{true, ReviewErrorCode::InternalError}));

TEST_F(SdkTest, AGrantedRequestLaunchesTheFlowToItsEnd) {
    StartSdk();
    ReviewManager manager = sdk->review().CreateManager();
    auto request = manager.RequestFlow();
    Frames(StoreReview::kRequestFrames);
    // Dereferencing the info requires a finished, successful request, hence the frames run just
    // before.
    auto launch = manager.LaunchFlow(*request->reviewInfo());
    EXPECT_FALSE(launch->isDone());
    Frames(StoreReview::kLaunchFrames);
    ASSERT_TRUE(launch->isDone());
    EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
    EXPECT_EQ(sdk->review().launches(), 1);
}

} // namespace
} // namespace pc::test
