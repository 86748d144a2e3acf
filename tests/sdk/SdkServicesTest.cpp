#include "engine/scene/SceneManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkFixture.h"

namespace pc::test {
namespace {

TEST_F(SdkTest, TheLiveServicesAreTheOnesTheGameReaches) {
    EXPECT_EQ(Sdk::TryServices(), nullptr);
    StartSdk();
    EXPECT_EQ(&Sdk::Ads(), &sdk->ads());
    EXPECT_EQ(&Sdk::Haptics(), &sdk->haptics());
    sdk.reset();
    EXPECT_EQ(Sdk::TryServices(), nullptr);
}

TEST_F(SdkTest, CallbacksKeepComingAcrossSceneLoads) {
    SceneManager::RegisterScene("Other", [](Scene&) {});
    StartSdk();
    bool initialized = false;
    Sdk::Ads().onInitialized().AddListener([&] { initialized = true; });
    Sdk::Ads().Initialize();
    SceneManager::LoadSceneAsync("Other");
    RunSeconds(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
    EXPECT_TRUE(initialized);
}

TEST_F(SdkTest, HapticsSwitchedOffAreNotFeltButStayInTheJournal) {
    StartSdk();
    HapticsService& haptics = Sdk::Haptics();
    Frames(2);
    haptics.Haptic(HapticKind::Selection);
    haptics.SetGlobalHaptic(false);
    haptics.Haptic(HapticKind::SoftImpact);
    haptics.SetGlobalHaptic(true);
    Frames(1);
    haptics.Haptic(HapticKind::MediumImpact);
    ASSERT_EQ(haptics.plays().size(), 2u);
    EXPECT_EQ(haptics.plays()[0].frame, 2);
    EXPECT_EQ(haptics.plays()[0].kind, HapticKind::Selection);
    EXPECT_EQ(haptics.plays()[1].frame, 3);
    EXPECT_EQ(haptics.plays()[1].kind, HapticKind::MediumImpact);
    bool suppressedNoted = false;
    for (const SdkCall& call : sdk->journal().calls()) {
        suppressedNoted |= call.service == "haptics" && call.call == "Haptic softImpact suppressed";
    }
    EXPECT_TRUE(suppressedNoted);
}

TEST_F(SdkTest, TheGestureSwitchIsKeptAndJournalled) {
    StartSdk();
    EXPECT_FALSE(Sdk::Gestures().gesturesOverUi());
    Sdk::Gestures().SetGesturesOverUi(true);
    EXPECT_TRUE(Sdk::Gestures().gesturesOverUi());
    ASSERT_FALSE(sdk->journal().calls().empty());
    EXPECT_EQ(sdk->journal().calls().back().service, "gestures");
}

} // namespace
} // namespace pc::test
