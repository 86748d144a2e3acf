#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

int Raised(const nlohmann::json& events, const std::string& name) {
    int count = 0;
    for (const nlohmann::json& event : events) {
        count += event["name"] == name ? 1 : 0;
    }
    return count;
}

/// Shaves the turned rug in rows: the razor moves by the drag (a tenth of a unit a pixel), so the
/// finger first pushes it into a corner, then sweeps across and steps up a row, each step longer
/// than the razor's dead zone.
void WriteShaving(std::ofstream& script) {
    script << "down 540 960\n"
           << "move 340 760 0.3\n";
    int y = 760;
    for (int row = 0; row < 17; ++row) {
        int x = row % 2 == 0 ? 740 : 340;
        script << "move " << x << " " << y << " 0.5\n";
        y += 7;
        script << "move " << x << " " << y << " 0.02\n";
    }
    script << "up\n";
}

// A first start plays level 1 through every finishing stage: a stroke, Done and its interstitial,
// the turn-over, the knife held round the outline, the razor's rows, and past 90 % shaved the
// stage moves on to the exhibit and its start is announced.
TEST(LevelSessionTest, LevelOneIsTuftedCutOutAndShavedIntoTheExhibitStage) {
    TempDir dir;
    {
        std::ofstream script(dir / "session.txt");
        script << "until stage=Paint 30\n"
               << "down rug:0.5,0.5\n"
               << "wait 1.3\n"
               << "move rug:0.6,0.55 0.5\n"
               << "up\n"
               << "until time>31 40\n"
               << "press PaintStagePanel/btn_done\n"
               << "until stage=KnifeCut 15\n"
               << "down 540 700\n"
               << "until events~OnKnifeCutEnd 10\n"
               << "up\n"
               << "until stage=GrassCut 5\n"
               << "wait 0.5\n";
        WriteShaving(script);
        script << "until stage=Exhibit 10\n"
               << "until events~OnExhibitStageStart 5\n"
               << "dump " << (dir / "exhibit.json") << "\n";
    }
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    nlohmann::json dump = ReadJson(dir / "exhibit.json");
    std::vector<std::string> stages;
    for (const nlohmann::json& change : dump["stages"]) {
        stages.push_back(change["stage"]);
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"Gallery", "Paint", "Transition", "KnifeCut",
                                                "GrassCut", "Exhibit"}));
    EXPECT_EQ(dump["stage"], "Exhibit");
    EXPECT_GT(dump["rug"]["shaved"].get<double>(), 0.9);
    EXPECT_GT(dump["knife"]["timer"].get<double>(), 3.0);
    for (const char* name :
         {"OnPaintStageEnd", "OnKnifeCutEnd", "OnGrassStageEnd", "OnExhibitStageStart"}) {
        EXPECT_EQ(Raised(dump["events"], name), 1) << name;
    }
}

} // namespace
} // namespace pc::test
