#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <fmt/format.h>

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

/// The dump without its real-time fields and the renderer's own log line, which the first shot
/// writes.
nlohmann::json WithoutRealtimeOrRenderer(nlohmann::json json) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& line : json["log"]) {
        if (line["text"].get<std::string>().find("renderer") == std::string::npos) {
            kept.push_back(line);
        }
    }
    json["log"] = kept;
    return WithoutRealtime(std::move(json));
}

/// Level 1 tufted, cut out and shaved in rows; with `shotsBetween` a shot (named by `shotPrefix`
/// and the row) is taken as the razor stage starts and after every fourth row, so the pile is
/// drawn again and again as it changes, the way a window draws it.
std::string ShavingSession(const std::string& shotPrefix, bool shotsBetween) {
    std::string script = "until stage=Paint 30\n"
                         "down rug:0.5,0.5\n"
                         "wait 1.3\n"
                         "move rug:0.6,0.55 0.5\n"
                         "up\n"
                         "wait 0.5\n"
                         "press PaintStagePanel/btn_done\n"
                         "until stage=KnifeCut 15\n"
                         "down 540 700\n"
                         "until knife.progress=1 10\n"
                         "up\n"
                         "until stage=GrassCut 5\n"
                         "wait 0.5\n";
    if (shotsBetween) {
        script += "shot " + shotPrefix + "start.png\n";
    }
    script += "down 540 960\nmove 340 760 0.3\n";
    int y = 760;
    for (int row = 0; row < 8; ++row) {
        int x = row % 2 == 0 ? 740 : 340;
        script += fmt::format("move {} {} 0.5\n", x, y);
        y += 7;
        script += fmt::format("move {} {} 0.02\n", x, y);
        if (shotsBetween && row % 4 == 3) {
            script += fmt::format("shot {}row{}.png\n", shotPrefix, row);
        }
    }
    return script + "wait 0.2\nshot " + shotPrefix + "end.png\n";
}

// Shots read the game and change nothing in it: a session shot after every fourth row of the
// razor, and at its exit, writes the same dump as one shot only once at the end. Drawn either
// way, the shaved pile is the same picture, and not the picture the stage started from.
TEST(ScreenshotTest, ShotsChangeNothingAndShowThePileAsItStands) {
    TempDir dir;
    nlohmann::json dumps[2];
    for (int run = 0; run < 2; ++run) {
        bool shotsBetween = run == 1;
        std::string prefix = dir / (shotsBetween ? "often-" : "once-");
        std::ofstream(dir / "session.txt") << ShavingSession(prefix, shotsBetween);
        std::filesystem::remove_all(dir / "data");
        std::vector<std::string> args = {"--headless",        "--data-dir",        dir / "data",
                                         "--script",          dir / "session.txt", "--dump",
                                         prefix + "dump.json"};
        if (shotsBetween) {
            args.insert(args.end(), {"--screenshot", prefix + "exit.png"});
        }
        ProgramResult result = RunProgram(args);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        dumps[run] = ReadJson(prefix + "dump.json");
        ASSERT_EQ(dumps[run]["stage"], "GrassCut");
    }
    EXPECT_GT(dumps[0]["rug"]["shaved"].get<double>(), 0.2);
    EXPECT_EQ(WithoutRealtimeOrRenderer(dumps[0]), WithoutRealtimeOrRenderer(dumps[1]));

    PngDecoded once = ReadPng(dir / "once-end.png");
    PngDecoded often = ReadPng(dir / "often-end.png");
    PngDecoded start = ReadPng(dir / "often-start.png");
    for (const PngDecoded* shot : {&once, &often, &start}) {
        ASSERT_TRUE(shot->ok()) << shot->error;
    }
    EXPECT_TRUE(once.image.rgba == often.image.rgba);
    EXPECT_FALSE(once.image.rgba == start.image.rgba);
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
