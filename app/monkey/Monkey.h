#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayHand.h"
#include "app/autoplay/StagePlayers.h"
#include "app/monkey/ErrorLogWatch.h"
#include "app/monkey/RandomInput.h"

namespace pc {

/// Random input for a number of frames, with the game's state checked after every frame (see
/// StateChecks; an error in the log fails it too). Each stage gets random input for a while (a
/// seeded spell of 5 to 30 s of game time, over however many visits, shortened each time random
/// input leaves the level), then the bot's player of
/// that stage (or stillness, where the bot has none), so the run gets through levels; the stage
/// goes back to random input if the bot has not ended it within 150 s. The first finding stops the
/// run and leaves a dump and a screenshot.
class Monkey {
public:
    struct Settings {
        int64_t frames = 1;
        uint64_t seed = 0;
        double frameDelta = 1.0 / 60;
        /// Where a finding leaves monkey-finding.json and monkey-finding.png.
        std::filesystem::path dataFolder;
        std::function<bool(const std::string&)> writeScreenshot;
        /// Printed with a finding: the command that plays the run again.
        std::string replayCommand;
    };
    enum class Status { Playing, Finished, Failed };

    explicit Monkey(Settings settings);

    /// Checks the frame just run, then feeds the next frame's input; Playing while a frame must
    /// pass. Finished (with the summary line) once every frame has run.
    Status Advance();
    /// Ends a run cut short (a quit, the end of a replayed recording) with its summary line.
    void Abandon();

    /// What the first finding was, with its frame; empty while there is none.
    const std::string& finding() const { return finding_; }
    /// The stages and scenes reached, in the order first reached.
    const std::vector<std::string>& stagesReached() const { return stagesReached_; }
    int panelsOpened() const { return panelsOpened_; }

private:
    /// Seconds of random input in a stage before the bot gets it: 5 to 30, halved for each time
    /// random input has left the level under way.
    double RandomSpell();
    /// Hands the stage to the bot's player of it (one that keeps still where the bot has none).
    void HandToBot(double now);
    void FollowStage();
    void CountPanelsOpened();
    Status Fail(const std::string& check);
    void PrintSummary() const;
    double Now() const;

    Settings settings_;
    AutoplayHand hand_;
    RandomInput random_;
    std::mt19937_64 spells_;
    StagePlayers bot_;
    ErrorLogWatch errors_;

    std::string stage_;
    std::unique_ptr<StagePlayer> botPlayer_;
    /// When the bot's spell ends.
    double botEnd_ = 0;
    /// Per stage, the game seconds of random input left before the bot gets it; the count goes
    /// on over visits, as random input may leave a stage and come back to it.
    std::map<std::string, double> randomLeft_;
    double lastFollow_ = 0;
    /// How often random input has left a level since the last one ended.
    int retreats_ = 0;
    std::vector<std::string> stagesReached_;
    std::set<std::string> openPanels_;
    int panelsOpened_ = 0;
    std::string finding_;
};

} // namespace pc
