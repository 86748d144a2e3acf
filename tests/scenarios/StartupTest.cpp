/*
 * Launches the program headless in an empty data directory and checks how far startup gets, with
 * the social service answering and without it. The first run is steered by a script and the second
 * by a fixed number of frames; both are judged by exit status and final dump.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "game/services/SDKManager.h"

namespace pc::test {
namespace {

// Gives the frame of the first recorded call that starts with the given text, or -1 if there is
// none. Searching backwards from position 0 can match only at the start, so anything recorded
// after the name is ignored.
int FrameOfCall(const nlohmann::json& dump, const std::string& call) {
    for (const auto& item : dump["sdkCalls"]) {
        if (item["call"].get<std::string>().rfind(call, 0) == 0) {
            return item["frame"].get<int>();
        }
    }
    return -1;
}

TEST(StartupTest, AFreshLaunchLoadsTheGameSceneAndShowsTheBannerAfterTwoSeconds) {
    TempDir dir;
    std::ofstream(dir / "start.txt")
        << "expect scene=StartScene\n"
           "until scene=GameScene 10\n"
           "expect prefs.IsShowAD=1\n"
           "expect prefs.VersionCode=1.0.1\n"
           "wait 3\n"
           "expect ads~banner\n"
           "expect openPanels=[\"PaintStagePanel\",\"GameSettingPanel\",\"MoneyCountPanel\","
           "\"GameProgressPanel\"]\n";
    ProgramResult run = RunProgram({"--headless", "--data-dir", dir / "data", "--script",
                                    dir / "start.txt", "--dump", dir / "end.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json dump = ReadJson(dir / "end.json");
    // The game manager starts in frame 1; 2 s at 60 frames a second later comes the banner.
    EXPECT_EQ(FrameOfCall(dump, "ShowBanner"), 121);
}

TEST(StartupTest, WithoutTheSocialServiceTheGameSceneNeverComesAndTheProgramSaysWhy) {
    TempDir dir;
    // At 60 frames a second 300 frames are 5 s of waiting. The exit status is still 0: a scene
    // that does not come is told in the log, not treated as a failed run.
    ProgramResult run = RunProgram({"--headless", "--frames", "300", "--social", "never",
                                    "--data-dir", dir / "data", "--dump", dir / "end.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadJson(dir / "end.json")["scene"], "StartScene");
    EXPECT_NE(run.output.find(SDKManager::kNeverStartedLog), std::string::npos) << run.output;
}

} // namespace
} // namespace pc::test
