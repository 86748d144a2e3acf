#include <fstream>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

// A first start goes through the start scene straight into level 1; the frame is raised for a
// second before tufting opens; a finger put on the rug is placed through the live camera.
TEST(GameSceneSessionTest, FirstStartEntersLevelOneAndTuftingOpensOneSecondLater) {
    TempDir dir;
    std::ofstream(dir / "session.txt") << "until stage=Gallery 30\n"
                                       << "dump " << (dir / "entered.json") << "\n"
                                       << "until stage=Paint 2\n"
                                       << "down rug:0.25,0.75\n"
                                       << "dump " << (dir / "paint.json") << "\n"
                                       << "up\n";
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    nlohmann::json entered = ReadJson(dir / "entered.json");
    EXPECT_EQ(entered["levelId"], 1);
    EXPECT_EQ(entered["stage"], "Gallery");

    nlohmann::json paint = ReadJson(dir / "paint.json");
    const nlohmann::json& stages = paint["stages"];
    ASSERT_EQ(stages.size(), 2u) << stages;
    EXPECT_EQ(stages[0]["stage"], "Gallery");
    EXPECT_EQ(stages[1]["stage"], "Paint");
    EXPECT_NEAR(stages[1]["time"].get<double>() - stages[0]["time"].get<double>(), 1.0, 0.05);

    // The rug's centre lies inside its corners on screen, and the finger went down where the
    // point (0.25, 0.75) of the rug was then: halfway between the centre and corner (0, 1).
    const nlohmann::json& rug = paint["rugOnScreen"];
    ASSERT_TRUE(rug.is_object()) << paint.dump();
    double cx = rug["center"][0], cy = rug["center"][1];
    EXPECT_GT(cx, 0);
    EXPECT_LT(cx, 1080);
    EXPECT_GT(cy, 0);
    EXPECT_LT(cy, 1920);
    EXPECT_LT(rug["corners"][0][0].get<double>(), cx);
    EXPECT_GT(rug["corners"][2][0].get<double>(), cx);
    ASSERT_EQ(paint["touches"].size(), 1u);
    const nlohmann::json& finger = paint["touches"][0]["position"];
    double ux = rug["corners"][3][0], uy = rug["corners"][3][1];
    EXPECT_NEAR(finger[0].get<double>(), (cx + ux) / 2, 30);
    EXPECT_NEAR(finger[1].get<double>(), (cy + uy) / 2, 30);
}

TEST(GameSceneSessionTest, RugPointWithoutARugStopsTheSession) {
    TempDir dir;
    std::ofstream(dir / "session.txt") << "tap rug:0.5,0.5\n";
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("there is no rug on screen"), std::string::npos) << run.output;
}

} // namespace
} // namespace pc::test
