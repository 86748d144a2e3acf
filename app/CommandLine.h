#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/SdkSettings.h"

namespace pc {

/// What the program was asked to do.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    /// Print every loadable resource path and exit.
    bool listContent = false;
    /// Stop after this many frames; none means run until quit.
    std::optional<int64_t> frames;
    /// The frame delta of headless runs.
    double dt = 1.0 / 60.0;
    uint64_t seed = 0;
    std::optional<std::string> dataDir;
    std::optional<std::string> dumpFile;
    /// Where the generated content is; beside the program when absent.
    std::optional<std::string> contentDir;
    /// A scripted session to play; the program exits when it ends.
    std::optional<std::string> scriptFile;
    /// Let the bot play this many levels from the saved progress on, then exit.
    std::optional<int> autoplayLevels;
    /// Random input for this many frames, with the game's state checked after each; recorded
    /// into the data folder unless --record or --replay says otherwise.
    std::optional<int64_t> monkeyFrames;
    /// At exit, write the last frame here as PNG.
    std::optional<std::string> screenshotFile;
    /// The registered scene to start in instead of the start scene; the program checks the
    /// name once the scenes are registered.
    std::optional<std::string> startScene;
    /// Write every input event of the run, with its frame, to this file.
    std::optional<std::string> recordFile;
    /// Feed a recorded run's input back in place of the player's; its seed and options take the
    /// place of the command line's.
    std::optional<std::string> replayFile;
    /// How the service stand-ins behave (--ads, --remote-config, --social, --review); the
    /// program sets the seed.
    SdkSettings sdk;
};

/// The options, or a message saying what is wrong with the command line.
struct ParsedCommandLine {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

/// The --help text.
std::string UsageText();

} // namespace pc
