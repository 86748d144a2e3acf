#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "engine/image/Png.h"

namespace pc::test {
namespace {

PngDecoded ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Png::Decode(bytes);
}

// A scripted shot mid-session and the one at exit are both pictures of the logical screen.
TEST(ScreenshotTest, ShotsAndTheExitScreenshotAreFullSizePngs) {
    TempDir dir;
    std::ofstream(dir / "session.txt") << "wait 0.1\nshot " << (dir / "mid.png") << "\nwait 0.1\n";
    ProgramResult run = RunProgram({"--headless", "--data-dir", dir / "data", "--script",
                                    dir / "session.txt", "--screenshot", dir / "end.png"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"mid.png", "end.png"}) {
        PngDecoded shot = ReadPng(dir / name);
        ASSERT_TRUE(shot.ok()) << name << ": " << shot.error;
        EXPECT_EQ(shot.image.width, 1080) << name;
        EXPECT_EQ(shot.image.height, 1920) << name;
    }
}

TEST(ScreenshotTest, ShotThatCannotBeWrittenStopsTheSession) {
    TempDir dir;
    std::ofstream(dir / "session.txt") << "shot " << (dir / "missing/folder/x.png") << "\n";
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("line 1: shot"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the screenshot cannot be written"), std::string::npos) << run.output;
}

} // namespace
} // namespace pc::test
