#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "common/ProgramRun.h"
#include "engine/image/PngBase64.h"
#include "game/core/UIManager.h"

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

/// The script of a level played from the first stroke through the knife and the razor until the
/// exhibit stage has started (at a first start, Done waits until its interstitial is due). The
/// waits read the stage's own state, as earlier levels' events stay in the record.
void WriteLevelToExhibit(std::ofstream& script) {
    script << "until stage=Paint 30\n"
           << "down rug:0.5,0.5\n"
           << "wait 1.3\n"
           << "move rug:0.6,0.55 0.5\n"
           << "up\n"
           << "until time>31 40\n"
           << "wait 0.5\n"
           << "press PaintStagePanel/btn_done\n"
           << "until stage=KnifeCut 15\n"
           << "down 540 700\n"
           << "until knife.progress=1 10\n"
           << "up\n"
           << "until stage=GrassCut 5\n"
           << "wait 0.5\n";
    WriteShaving(script);
    script << "until stage=Exhibit 10\n"
           << "until exhibit.isOnExhibitStage=true 5\n";
}

// A first start plays level 1 through every finishing stage: a stroke, Done and its interstitial,
// the turn-over, the knife held round the outline, the razor's rows, and past 90 % shaved the
// stage moves on to the exhibit and its start is announced.
TEST(LevelSessionTest, LevelOneIsTuftedCutOutAndShavedIntoTheExhibitStage) {
    TempDir dir;
    {
        std::ofstream script(dir / "session.txt");
        WriteLevelToExhibit(script);
        script << "dump " << (dir / "exhibit.json") << "\n";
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

// Done on the exhibit's strip closes the stage: the settlement panel is asked for, the photograph
// of the exhibit is stored under the level's number as a PNG of the photo's size (and written to
// photos/), the level is counted and paid once, and a second run of the game finds all of it.
TEST(LevelSessionTest, TheExhibitIsPhotographedStoredAndFoundByTheNextRun) {
    TempDir dir;
    {
        std::ofstream script(dir / "session.txt");
        WriteLevelToExhibit(script);
        script << "wait 0.5\n"
               << "expect exhibit.isOnExhibitStage=true\n"
               << "dump " << (dir / "before.json") << "\n"
               << "press ExhibitStagePanel/btn_done\n"
               << "until prefs.LevelCount=1 2\n"
               << "wait 0.5\n"
               << "dump " << (dir / "settled.json") << "\n";
    }
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    nlohmann::json settled = ReadJson(dir / "settled.json");
    const nlohmann::json& open = settled["openPanels"];
    EXPECT_NE(std::ranges::find(open, "GameSettlePanel"), open.end()) << run.output;
    EXPECT_EQ(std::ranges::find(open, "ExhibitStagePanel"), open.end());
    EXPECT_EQ(settled["exhibit"]["isOnExhibitStage"], false);
    EXPECT_EQ(Raised(settled["events"], "OnExhibitStageEnd"), 1);

    ProgramResult second = RunProgram(
        {"--headless", "--data-dir", dir / "data", "--frames", "3", "--dump", dir / "second.json"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    nlohmann::json prefs = ReadJson(dir / "second.json")["prefs"];
    nlohmann::json before = ReadJson(dir / "before.json")["prefs"];
    EXPECT_EQ(prefs["LevelCount"], 1);
    EXPECT_EQ(prefs["CoinCount"].get<int>(), before.value("CoinCount", 0) + 80);
    EXPECT_EQ(prefs["CompeleteLevelIndexArray"], "1");
    ASSERT_TRUE(prefs["1"].is_string());
    PngDecoded photo = PngBase64::Decode(prefs["1"].get<std::string>());
    ASSERT_TRUE(photo.ok()) << photo.error;
    EXPECT_EQ(photo.image.width, 540);
    EXPECT_EQ(photo.image.height, 960);
    EXPECT_LT(prefs["1"].get<std::string>().size(), 400u * 1024);

    std::ifstream file(dir / "data/photos/level-1.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PngDecoded shared =
        Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(shared.ok()) << shared.error;
    EXPECT_EQ(shared.image.rgba, photo.image.rgba);
}

// The end of level 1 pays and offers its reward: the celebration counts up and sends the coins
// to the counter, Next shows the reward, the claim unlocks it for good, and the game goes on to
// level 2 with the 80 coins shown and stored.
TEST(LevelSessionTest, LevelOnePaysItsRewardIsClaimedAndLevelTwoFollows) {
    TempDir dir;
    {
        std::ofstream script(dir / "session.txt");
        WriteLevelToExhibit(script);
        script << "press ExhibitStagePanel/btn_done\n"
               << "until events~CoinFlyToPos 10\n"
               << "wait 1.5\n"
               << "press GameSettlePanel/btn_Next\n"
               << "until settle.view=reward 5\n"
               << "until settle.canClick=true 5\n"
               << "dump " << (dir / "reward.json") << "\n"
               << "press GameSettlePanel/btn_claim\n"
               << "until levelId=2 20\n"
               << "until stage=Paint 30\n"
               << "wait 2\n"
               << "dump " << (dir / "level2.json") << "\n";
    }
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    nlohmann::json reward = ReadJson(dir / "reward.json");
    ASSERT_EQ(reward["settle"]["reward"], "tote bag");
    nlohmann::json level2 = ReadJson(dir / "level2.json");
    EXPECT_EQ(level2["levelId"], 2);
    EXPECT_EQ(level2["coins"], (nlohmann::json{{"shown", 80}, {"stored", 80}}));
    EXPECT_EQ(level2["prefs"]["Reward_tote bag"], 1);
    EXPECT_EQ(level2["rewards"]["missed"], nlohmann::json::array());
}

/// Any level from its start to the settlement's reward view, ready to be claimed or declined.
void WriteLevelToReward(std::ofstream& script) {
    WriteLevelToExhibit(script);
    script << "wait 1\n"
           << "press ExhibitStagePanel/btn_done\n"
           << "wait 5\n"
           << "press GameSettlePanel/btn_Next\n"
           << "until settle.view=reward 5\n"
           << "until settle.canClick=true 5\n";
}

// A new player plays three rugs in one sitting: the first's reward claimed, the second's left for
// later, and the third started, with each finished rug paid, counted and photographed.
TEST(LevelSessionTest, ANewPlayerPlaysLevelsOneTwoAndThreeInOneSitting) {
    TempDir dir;
    {
        std::ofstream script(dir / "session.txt");
        WriteLevelToReward(script);
        script << "press GameSettlePanel/btn_claim\n"
               << "until levelId=2 20\n";
        WriteLevelToReward(script);
        script << "press GameSettlePanel/btn_nothanks\n"
               << "until levelId=3 20\n"
               << "until stage=Paint 30\n"
               << "dump " << (dir / "level3.json") << "\n";
    }
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    nlohmann::json level3 = ReadJson(dir / "level3.json");
    EXPECT_EQ(level3["levelId"], 3);
    EXPECT_EQ(level3["coins"], (nlohmann::json{{"shown", 160}, {"stored", 160}}));
    EXPECT_EQ(level3["prefs"]["LevelCount"], 2);
    EXPECT_EQ(level3["prefs"]["Reward_tote bag"], 1);
    EXPECT_EQ(level3["rewards"]["missed"], nlohmann::json::array({"skin warm"}));
    for (const char* photo : {"level-1.png", "level-2.png"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir / "data") / "photos" / photo))
            << photo;
    }
}

} // namespace
} // namespace pc::test
