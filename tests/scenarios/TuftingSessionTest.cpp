#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

/// Level 1 is a heart of three areas: the outer band, the inner heart and a small highlight on
/// the left lobe; it offers four yarns. The finger goes a little below where the yarn should go,
/// because the cursor aims above the finger.
struct Stroke {
    int swatch;
    const char* down;
    std::vector<const char*> moves;
    const char* name;
};

const Stroke kStrokes[] = {
    {0, "0.2,0.52", {"0.3,0.32", "0.45,0.18"}, "band"},
    {1, "0.47,0.52", {"0.58,0.5", "0.5,0.35"}, "heart"},
    {2, "0.30,0.615", {}, "highlight"},
    {3, "0.78,0.52", {"0.7,0.32"}, "lobe"},
};

void WriteStroke(std::ofstream& script, const Stroke& stroke, const TempDir& dir) {
    script << "press paintPanelBase/btn_color\n"
           << "wait 0.6\n"
           << "press colorPanelBase/ColorButton" << stroke.swatch << "/btn_colorButton\n"
           << "press colorPanelBase/btn_close\n"
           << "wait 0.4\n"
           << "down rug:" << stroke.down << "\n"
           << "wait 1.6\n";
    for (const char* to : stroke.moves) {
        script << "move rug:" << to << " 0.4\n";
    }
    script << "up\n"
           << "wait 0.2\n"
           << "dump " << (dir / (std::string(stroke.name) + ".json")) << "\n";
}

/// How many records of a dump list have `field` equal to `value`.
int Count(const nlohmann::json& records, const std::string& field, const std::string& value) {
    int count = 0;
    for (const nlohmann::json& record : records) {
        count += record[field] == value ? 1 : 0;
    }
    return count;
}

int Count(const nlohmann::json& events, const std::string& name) {
    return Count(events, "name", name);
}

// A first start tufts level 1: a stroke in each area with each of the level's yarns, an undo,
// then Done; the interstitial plays (the network spaces them 30 s from the start) and the
// rug turns over to the knife. Nothing on the way calls for an error line.
TEST(TuftingSessionTest, LevelOneIsTuftedAreaByAreaUndoneOnceAndHandedToTheKnife) {
    TempDir dir;
    {
        std::ofstream script(dir / "session.txt");
        script << "until stage=Paint 30\n";
        for (const Stroke& stroke : kStrokes) {
            WriteStroke(script, stroke, dir);
        }
        script << "press paintPanelBase/btn_undo\n"
               << "dump " << (dir / "undone.json") << "\n"
               << "until time>31 30\n"
               << "press paintPanelBase/btn_done\n"
               << "dump " << (dir / "ad.json") << "\n"
               << "until stage=KnifeCut 15\n"
               << "dump " << (dir / "knife.json") << "\n";
    }
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    double tufted = 0;
    int lightHaptics = 0;
    for (int i = 0; i < 4; ++i) {
        nlohmann::json dump = ReadJson(dir / (std::string(kStrokes[i].name) + ".json"));
        EXPECT_EQ(dump["rug"]["strokes"], i + 1) << kStrokes[i].name;
        EXPECT_GT(dump["rug"]["tufted"].get<double>(), tufted) << kStrokes[i].name;
        tufted = dump["rug"]["tufted"];
        // The gun ticks the finger at each stab of its needle, four a second while it tufts;
        // every stroke tufts for 0.6 s or more after its warm-up, two stabs at least.
        int light = Count(dump["haptics"], "kind", "lightImpact");
        EXPECT_GE(light - lightHaptics, 2) << kStrokes[i].name << ": " << dump["haptics"];
        lightHaptics = light;
    }
    nlohmann::json undone = ReadJson(dir / "undone.json");
    EXPECT_LT(undone["rug"]["tufted"].get<double>(), tufted);
    EXPECT_GT(undone["rug"]["tufted"].get<double>(), 0.1);

    nlohmann::json ad = ReadJson(dir / "ad.json");
    EXPECT_EQ(ad["timeScale"], 0) << "the interstitial is on screen";
    EXPECT_EQ(ad["stage"], "Paint") << "the stage ends once the ad has closed";

    nlohmann::json knife = ReadJson(dir / "knife.json");
    const nlohmann::json& events = knife["events"];
    EXPECT_EQ(Count(events, "FirstPainting"), 1);
    EXPECT_EQ(Count(events, "OnUndoButtonClick"), 1);
    EXPECT_EQ(Count(events, "OnPaintStageEnd"), 1);
    // The panel's entry announces swatch 0, then each stroke's swatch is chosen.
    std::vector<std::string> colours;
    for (const nlohmann::json& event : events) {
        if (event["name"] == "OnPaintDecalColorChange") {
            colours.push_back(event["payload"]);
        }
    }
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[0], colours[1]);
    for (size_t i = 1; i < colours.size(); ++i) {
        for (size_t j = i + 1; j < colours.size(); ++j) {
            EXPECT_NE(colours[i], colours[j]);
        }
    }

    const nlohmann::json& stages = knife["stages"];
    ASSERT_GE(stages.size(), 4u);
    EXPECT_EQ(stages[1]["stage"], "Paint");
    EXPECT_EQ(stages[2]["stage"], "Transition");
    EXPECT_EQ(stages[3]["stage"], "KnifeCut");
    bool interstitialShown = false;
    for (const nlohmann::json& request : knife["ads"]) {
        interstitialShown |= request["kind"] == "interstitial" &&
                             request["placement"] == "Interstitial" && request["shown"] == true;
    }
    EXPECT_TRUE(interstitialShown) << knife["ads"];
    for (const nlohmann::json& panel : knife["openPanels"]) {
        EXPECT_NE(panel, "PaintStagePanel");
    }
    // The turned rug faces the knife as the mirror image of its front, right way up: texture
    // corner (0,0) at the bottom right, (1,0) bottom left, (1,1) top left, (0,1) top right.
    const nlohmann::json& corners = knife["rugOnScreen"]["corners"];
    ASSERT_EQ(corners.size(), 4u) << knife["rugOnScreen"];
    EXPECT_GT(corners[0][0].get<double>(), corners[1][0].get<double>()) << corners;
    EXPECT_GT(corners[3][0].get<double>(), corners[2][0].get<double>()) << corners;
    EXPECT_LT(corners[0][1].get<double>(), corners[3][1].get<double>()) << corners;
    EXPECT_LT(corners[1][1].get<double>(), corners[2][1].get<double>()) << corners;

    // An unbuilt panel, the ad's loading and each stage's start are noted at info level; an
    // error logged on a first start's way through tufting is a fault.
    ASSERT_FALSE(knife["log"].empty()) << knife.dump();
    for (const nlohmann::json& line : knife["log"]) {
        EXPECT_NE(line["level"].get<std::string>(), "error") << line;
    }
}

} // namespace
} // namespace pc::test
