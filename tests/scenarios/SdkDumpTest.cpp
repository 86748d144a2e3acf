#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/StateDump.h"
#include "common/GameTest.h"
#include "common/ProgramRun.h"
#include "sdk/SdkServices.h"

namespace pc::test {
namespace {

class SdkDumpTest : public GameTest {
protected:
    SdkDumpTest() { StartSdk(); }
};

TEST_F(SdkDumpTest, RecordsTakeTheirDumpShapes) {
    sdk->ads().Initialize();
    // These frames do two jobs: they put the haptic at frame 30, while the ads call before them
    // stays at frame 0, and they are still too few for an interstitial to be ready. The refused
    // request is recorded all the same, with its reason.
    Frames(30);
    sdk->ads().ShowInterstitial("0123456789abcdef", "Interstitial");
    sdk->analytics().Initialize();
    sdk->analytics().TrackProgression(ProgressionStatus::Start, "00012");
    sdk->attribution().Initialize();
    sdk->attribution().TrackEvent("RV_1");
    sdk->haptics().Haptic(HapticKind::LightImpact);

    nlohmann::json dump = BuildStateDump();
    EXPECT_EQ(
        dump["ads"],
        nlohmann::json::parse(
            R"([{"kind":"interstitial","placement":"Interstitial","shown":false,"reason":"not ready"}])"));
    // The tracked event is the second record, since index 0 is taken by one made before it; the
    // attribution list is the same.
    EXPECT_EQ(dump["analytics"][1],
              nlohmann::json::parse(R"({"kind":"progression","name":"00012","status":"start"})"));
    EXPECT_EQ(dump["attribution"][1], nlohmann::json::parse(R"({"kind":"custom","name":"RV_1"})"));
    EXPECT_EQ(dump["haptics"], nlohmann::json::parse(R"([{"frame":30,"kind":"lightImpact"}])"));
    EXPECT_EQ(dump["gesturesOverUi"], false);
    ASSERT_TRUE(dump["sdkCalls"].is_array());
    EXPECT_EQ(dump["sdkCalls"][0],
              nlohmann::json::parse(R"({"frame":0,"service":"ads","call":"Initialize"})"));
}

TEST(SdkCommandLineTest, FlagsChooseTheStandIns) {
    // A repeated key keeps its last value, so AdsOn ends as on, and Empty= stores a key with an
    // empty value instead of being rejected or dropped.
    ParsedCommandLine parsed = ParseCommandLine(
        {"--ads", "nofill", "--remote-config", "AdsOn=off", "--remote-config",
         "Empty=", "--remote-config", "AdsOn=on", "--social", "never", "--review", "fail"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const SdkSettings& sdk = parsed.options.sdk;
    EXPECT_EQ(sdk.ads, AdFillMode::NoFill);
    EXPECT_EQ(sdk.remoteConfig,
              (std::map<std::string, std::string>{{"AdsOn", "on"}, {"Empty", ""}}));
    EXPECT_TRUE(sdk.socialNever);
    EXPECT_TRUE(sdk.reviewFail);
    EXPECT_EQ(ParseCommandLine({}).options.sdk.ads, AdFillMode::Fill);
}

TEST(SdkProgramTest, TheProgramDumpsTheStandInsRecords) {
    TempDir dir;
    ProgramResult run = RunProgram({"--headless", "--frames", "5", "--ads", "off", "--data-dir",
                                    dir / "data", "--dump", dir / "d.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json dump = ReadJson(dir / "d.json");
    // The lists have to be arrays even with ads off and only five frames played, so that readers
    // of a dump need not handle an absent field.
    for (const char* field : {"ads", "analytics", "attribution", "haptics", "sdkCalls"}) {
        EXPECT_TRUE(dump[field].is_array()) << field;
    }
}

} // namespace
} // namespace pc::test
