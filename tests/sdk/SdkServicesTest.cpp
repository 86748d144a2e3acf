/*
 * Checks how the static Sdk accessors follow the lifetime of the services object, and how haptics
 * and gesture calls are recorded. Constructing SdkServices makes it reachable through Sdk, and
 * destroying it makes TryServices return null again. Haptics keep two records: plays() holds what
 * was felt, while the shared journal also notes calls that were switched off.
 */
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkFixture.h"

namespace pc::test {
namespace {

TEST_F(SdkTest, TheLiveServicesAreTheOnesTheGameReaches) {
    EXPECT_EQ(Sdk::TryServices(), nullptr);
    StartSdk();
    // Compares addresses, so both routes must lead to the same object and not to an equal copy.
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
    // The load is requested while initialisation is still pending, so its callback has to survive
    // the change of scene.
    SceneManager::LoadSceneAsync("Other");
    RunSeconds(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
    EXPECT_TRUE(initialized);
}

TEST_F(SdkTest, HapticsSwitchedOffAreNotFeltButStayInTheJournal) {
    StartSdk();
    HapticsService& haptics = Sdk::Haptics();
    // The frame numbers expected below are absolute: 2 frames run here and 1 more later give 2 and
    // 3. Any extra step in between shifts them.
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
    // Scans the whole journal, so the note may stand anywhere among the other entries.
    for (const SdkCall& call : sdk->journal().calls()) {
        suppressedNoted |= call.service == "haptics" && call.call == "Haptic softImpact suppressed";
    }
    EXPECT_TRUE(suppressedNoted);
}

TEST_F(SdkTest, EveryKindOfThePackageIsFeltWithItsStrengthClampedToItsRange) {
    StartSdk();
    HapticsService& haptics = Sdk::Haptics();
    EXPECT_TRUE(haptics.DeviceSupportsVibration());
    haptics.Haptic(HapticKind::RigidImpact);
    haptics.Vibrate();
    // Strength is held to 0 to 1, so the sharpness of 2 is recorded as 1.
    haptics.TransientHaptic(0.5f, 2);
    // Intensity -1 becomes 0, and so does the NaN. NaN compares false with everything, so a plain
    // min and max clamp could let it through.
    haptics.ContinuousHaptic(-1, std::nanf(""), 0.8f);
    haptics.ContinuousHaptic(1, 1, -3);
    // Continuous needs parameters and is not a preset, so this logs an error and adds no play.
    // That is why six calls give five expected entries.
    haptics.Haptic(HapticKind::Continuous);
    EXPECT_TRUE(
        Log::Contains(fmt::format(HapticsService::kNotAPresetLog, "continuous"), LogLevel::Error));

    // One expected play. Presets and Vibrate carry no parameters and are recorded with zeros.
    struct Felt {
        HapticKind kind;
        float intensity, sharpness, duration;
    };
    const Felt expected[] = {{HapticKind::RigidImpact, 0, 0, 0},
                             {HapticKind::Vibrate, 0, 0, 0},
                             {HapticKind::Transient, 0.5f, 1, 0},
                             {HapticKind::Continuous, 0, 0, 0.8f},
                             {HapticKind::Continuous, 1, 1, 0}};
    ASSERT_EQ(haptics.plays().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const HapticPlay& play = haptics.plays()[i];
        EXPECT_EQ(play.kind, expected[i].kind) << HapticKindName(play.kind);
        EXPECT_EQ(play.intensity, expected[i].intensity) << HapticKindName(play.kind);
        EXPECT_EQ(play.sharpness, expected[i].sharpness) << HapticKindName(play.kind);
        EXPECT_EQ(play.duration, expected[i].duration) << HapticKindName(play.kind);
    }
    // The journal holds the clamped values: the duration of -3 appears as 0. This is still the
    // last entry, so the rejected preset call left none behind it.
    EXPECT_EQ(sdk->journal().calls().back().call, "ContinuousHaptic 1 1 0");

    haptics.SetGlobalHaptic(false);
    haptics.Vibrate();
    haptics.TransientHaptic(1, 1);
    EXPECT_EQ(haptics.plays().size(), std::size(expected)) << "switched off, nothing is felt";
}

// The switch starts off, and changing it is the latest journal entry.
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
