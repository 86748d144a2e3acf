#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

// Level 1 tufted with one stroke, Done pressed by its panel's path once the interstitial is due,
// and the knife stage entered: twice over with one seed, on a fresh data folder each time.
TEST(DeterminismTest, TwoRunsWithOneSeedWriteTheSameDump) {
    TempDir dir;
    {
        std::ofstream script(dir / "session.txt");
        script << "until stage=Paint 30\n"
               << "down rug:0.47,0.52\n"
               << "wait 1.6\n"
               << "move rug:0.58,0.5 0.4\n"
               << "up\n"
               << "until time>31 40\n"
               << "press PaintStagePanel/btn_done\n"
               << "until stage=KnifeCut 15\n"
               << "wait 1\n";
    }
    nlohmann::json dumps[2];
    for (int run = 0; run < 2; ++run) {
        std::filesystem::remove_all(dir / "data");
        std::string dump = dir / ("run" + std::to_string(run) + ".json");
        ProgramResult result = RunProgram({"--headless", "--seed", "7", "--data-dir", dir / "data",
                                           "--script", dir / "session.txt", "--dump", dump});
        ASSERT_EQ(result.exitCode, 0) << result.output;
        dumps[run] = ReadJson(dump);
        ASSERT_EQ(dumps[run]["stage"], "KnifeCut");
    }
    EXPECT_EQ(WithoutRealtime(dumps[0]), WithoutRealtime(dumps[1]));
    EXPECT_GT(dumps[0]["realtime"].get<double>(), dumps[0]["time"].get<double>())
        << "the interstitial held game time while real time ran on";
}

} // namespace
} // namespace pc::test
