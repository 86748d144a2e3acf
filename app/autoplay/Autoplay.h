#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay/AutoplayHand.h"
#include "app/autoplay/LevelReport.h"
#include "app/autoplay/StagePlayer.h"
#include "app/autoplay/StagePlayers.h"
#include "engine/scene/Ref.h"

namespace pc {

class MainGameController;

/// The bot that plays levels on its own: before each frame it works out which stage the game is
/// in, hands the stage to that stage's player, and feeds the frame's input through its hand. It
/// prints a line for each level completed and a summary line at the end, and fails the run when
/// a stage does not end within the stage limit of game time, leaving a dump and a screenshot.
class Autoplay {
public:
    /// Seconds of game time a stage may last.
    static constexpr double kStageLimit = 120;

    struct Settings {
        int levels = 1;
        /// Decides the claims and declines of rewards.
        uint64_t seed = 0;
        double frameDelta = 1.0 / 60;
        /// Where a failed run leaves autoplay-stuck.json and autoplay-stuck.png.
        std::filesystem::path dataFolder;
        std::function<bool(const std::string&)> writeScreenshot;
    };
    enum class Status { Playing, Finished, Failed };

    explicit Autoplay(Settings settings);

    /// Looks at the game and feeds the next frame's input; Playing while a frame must pass.
    Status Advance();
    /// Ends a run cut short (by a frame limit or a quit) with its summary line.
    void Abandon();

    /// The stage the bot sees: the game's stage, "Settlement" and "NextLevel" for the panels that
    /// end a level, or the active scene's name while no level is loaded.
    static std::string CurrentStage();

private:
    /// Takes the figures of the stage that ended.
    void EndStage(const std::string& stage);
    void CompleteLevel();
    Status Fail();
    void PrintSummary(const std::string& failedStage);
    double Now() const;
    double WallNow() const;

    Settings settings_;
    AutoplayHand hand_;
    StagePlayers players_;
    std::unique_ptr<StagePlayer> player_;
    std::string stage_;
    double stageStart_ = 0;

    int completed_ = 0;
    /// The id of the level completed last, 0 before the first.
    /// The level under way: its game scene and its figures so far (its id once its tufting ended).
    Ref<MainGameController> levelScene_;
    bool settled_ = false;
    LevelReport level_;
    int64_t levelStartFrame_ = 0;
    double levelStart_ = 0;
    double levelStartWall_ = 0;
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};

} // namespace pc
