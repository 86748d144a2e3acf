#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "game/services/AdMediation.h"

namespace pc::test {
namespace {

/// The game time of the first raise of the event, or -1 when there is none.
double FirstRaise(const nlohmann::json& events, const std::string& name, int* count) {
    double time = -1;
    *count = 0;
    for (const nlohmann::json& event : events) {
        if (event["name"] == name) {
            time = *count == 0 ? event["time"].get<double>() : time;
            ++*count;
        }
    }
    return time;
}

// A first start tufts one stroke of level 1 and presses Done; the interstitial that Done shows
// closes, the rug turns over, and a finger held on the rug runs the knife round its outline.
// After 3 s of holding the cut is complete; the knife's interstitial is not yet due (one was
// just shown), so the 2 s end animation follows at once and raises OnKnifeCutEnd, once.
TEST(KnifeSessionTest, AHeldFingerCutsLevelOneOutAndTheKnifeStageEnds) {
    TempDir dir;
    {
        std::ofstream script(dir / "session.txt");
        script << "until stage=Paint 30\n"
               << "down rug:0.2,0.52\n"
               << "wait 1.6\n"
               << "move rug:0.3,0.32 0.4\n"
               << "up\n"
               << "until time>31 30\n"
               << "press paintPanelBase/btn_done\n"
               << "until stage=KnifeCut 15\n"
               << "wait 0.5\n"
               << "dump " << (dir / "start.json") << "\n"
               << "down rug:0.5,0.5\n"
               << "wait 1.5\n"
               << "dump " << (dir / "half.json") << "\n"
               << "until knife.progress=1 5\n"
               << "dump " << (dir / "cut.json") << "\n"
               << "until stage=GrassCut 5\n"
               << "up\n"
               << "dump " << (dir / "end.json") << "\n";
    }
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    nlohmann::json start = ReadJson(dir / "start.json");
    EXPECT_EQ(start["knife"]["timer"], 0);
    EXPECT_EQ(start["knife"]["progress"], 0);
    bool panelOpen = false;
    for (const nlohmann::json& panel : start["openPanels"]) {
        panelOpen |= panel == "KnifeCutPanel";
    }
    EXPECT_TRUE(panelOpen) << start["openPanels"];

    nlohmann::json half = ReadJson(dir / "half.json");
    EXPECT_NEAR(half["knife"]["timer"].get<double>(), 1.5, 0.05);
    EXPECT_NEAR(half["knife"]["progress"].get<double>(), 0.5, 0.02);

    nlohmann::json cut = ReadJson(dir / "cut.json");
    EXPECT_GT(cut["knife"]["timer"].get<double>(), 3.0);
    const double cutAt = cut["time"];

    nlohmann::json end = ReadJson(dir / "end.json");
    int raises = 0;
    const double endedAt = FirstRaise(end["events"], "OnKnifeCutEnd", &raises);
    EXPECT_EQ(raises, 1);
    EXPECT_NEAR(endedAt - cutAt, 2.0, 0.05) << "the end animation follows without an ad";
    EXPECT_EQ(end["stage"], "GrassCut");
    bool knifeAdAsked = false;
    for (const nlohmann::json& request : end["ads"]) {
        knifeAdAsked |= request["kind"] == "interstitial" && request["shown"] == false &&
                        request["reason"] == "not due";
    }
    EXPECT_TRUE(knifeAdAsked) << end["ads"];
    // The ad wrapper reports an interstitial it does not show at error level; nothing else on
    // the way through the knife calls for an error line.
    for (const nlohmann::json& line : end["log"]) {
        if (line["text"] != AdMediation::kNotReadyLog) {
            EXPECT_NE(line["level"].get<std::string>(), "error") << line;
        }
    }
}

} // namespace
} // namespace pc::test
