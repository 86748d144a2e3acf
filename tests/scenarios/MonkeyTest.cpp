#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/monkey/Monkey.h"
#include "common/ProgramRun.h"
#include "engine/base/Log.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/services/AdMediation.h"

namespace pc::test {
namespace {

/// The summary line of a monkey run's output.
std::string SummaryOf(const std::string& output) {
    size_t at = output.rfind("monkey: seed");
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

// From a fresh store random input gets through the tufting into the later stages with nothing
// found; the run is recorded into the data folder, and its recording replayed under the same
// checks ends the same way.
TEST(MonkeyRunTest, AShortRunFromAFreshStoreGetsBeyondTuftingWithoutFindings) {
    TempDir dir;
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--seed", "1", "--monkey", "3000"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string summary = SummaryOf(run.output);
    EXPECT_NE(summary.find("monkey: seed 1, 3000 frames, stages reached [StartScene"),
              std::string::npos)
        << summary;
    // How far past the tufting a run gets depends on the compiler's floating point (the stroke
    // that finishes an area); into the turn-over is beyond it in every build.
    EXPECT_NE(summary.find("Paint, Transition"), std::string::npos) << summary;
    EXPECT_NE(summary.find(", 0 findings"), std::string::npos) << summary;

    std::string recording = dir / "data/monkey-seed-1.rec";
    ASSERT_TRUE(std::filesystem::exists(recording));
    ProgramResult replay = RunProgram(
        {"--headless", "--data-dir", dir / "replay", "--monkey", "3000", "--replay", recording});
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(SummaryOf(replay.output), summary);
}

TEST(MonkeyRunTest, AFrameCountThatIsNotPositiveOrABotRunBesideIsRefused) {
    for (const char* frames : {"0", "-5", "many", ""}) {
        ProgramResult run = RunProgram({"--headless", "--monkey", frames});
        EXPECT_EQ(run.exitCode, 2) << frames << ": " << run.output;
        EXPECT_NE(run.output.find("--monkey"), std::string::npos) << run.output;
    }
    ProgramResult both = RunProgram({"--headless", "--monkey", "10", "--autoplay", "1"});
    EXPECT_EQ(both.exitCode, 2) << both.output;
}

/// A fault put into the running game, and what the finding must say of it.
struct PlantedFault {
    const char* name;
    std::function<void(MainGameController&)> plant;
    const char* named;
};

void PrintTo(const PlantedFault& fault, std::ostream* out) {
    *out << fault.name;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class MonkeyCheckTest : public GameSceneFixture,
                        public ::testing::WithParamInterface<PlantedFault> {
protected:
    /// Random input over the game scene for a second, every frame passing its checks.
    Monkey& Start() {
        StartSdk();
        LoadGameScene();
        Monkey::Settings settings;
        settings.frames = 100000;
        settings.seed = 3;
        settings.dataFolder = dir.path();
        monkey_ = std::make_unique<Monkey>(settings);
        for (int frame = 0; frame < 60; ++frame) {
            EXPECT_EQ(monkey_->Advance(), Monkey::Status::Playing) << monkey_->finding();
            Frames(1);
        }
        return *monkey_;
    }

    TempDir dir;
    std::unique_ptr<Monkey> monkey_;
};

// The fault is found at the frame it was put in, the check and the object named, and the dump of
// that moment is left in the data folder.
TEST_P(MonkeyCheckTest, APlantedFaultStopsTheRunNamingTheCheckAndTheFrame) {
    Monkey& monkey = Start();
    GetParam().plant(*main);
    ASSERT_EQ(monkey.Advance(), Monkey::Status::Failed);
    EXPECT_NE(monkey.finding().find(fmt::format("frame {}: ", engine.time().frameCount)),
              std::string::npos)
        << monkey.finding();
    EXPECT_NE(monkey.finding().find(GetParam().named), std::string::npos) << monkey.finding();
    EXPECT_TRUE(ReadJson(dir / "monkey-finding.json").is_object());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MonkeyCheckTest,
    ::testing::Values(PlantedFault{"NaNPosition",
                                   [](MainGameController& main) {
                                       main.transform()->SetLocalPosition({0, kNaN, 0});
                                   },
                                   "has a position that is not finite"},
                      PlantedFault{"InfiniteScale",
                                   [](MainGameController& main) {
                                       main.transform()->SetLocalScale({1, 1, kInf});
                                   },
                                   "has a scale that is not finite"},
                      PlantedFault{"NaNRotation",
                                   [](MainGameController& main) {
                                       main.transform()->SetLocalRotation(glm::quat(kNaN, 0, 0, 0));
                                   },
                                   "has a rotation that is not finite"},
                      PlantedFault{"NaNFill",
                                   [](MainGameController&) {
                                       auto* image =
                                           GameObject::Create("bar")->AddComponent<UiImage>();
                                       image->SetFillAmount(kNaN);
                                   },
                                   "the image's fill amount of bar is nan"},
                      PlantedFault{"CoinsBelowZero",
                                   [](MainGameController&) {
                                       ModelManager::GetModel<GameDataModel>()->CoinCount = -5;
                                   },
                                   "the stored coins are -5"},
                      PlantedFault{"ErrorLogged",
                                   [](MainGameController&) { Log::Error("a planted fault"); },
                                   "an error was logged: a planted fault"}),
    [](const ::testing::TestParamInfo<PlantedFault>& info) { return info.param.name; });

// An ad that is not ready when its button is pressed is answered with an error by design: the
// monkey's presses provoke it, so it is no finding.
TEST_F(MonkeyCheckTest, TheErrorOfAnAdNotReadyIsNoFinding) {
    Monkey& monkey = Start();
    Log::Error(AdMediation::kNotReadyLog);
    EXPECT_EQ(monkey.Advance(), Monkey::Status::Playing) << monkey.finding();
}

} // namespace
} // namespace pc::test
