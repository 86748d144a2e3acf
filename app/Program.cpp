#include "app/Program.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/ContentManifest.h"
#include "app/InputRecording.h"
#include "app/ProgramRenderer.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/autoplay/Autoplay.h"
#include "app/monkey/Monkey.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/MixerAudioBackend.h"
#include "engine/platform/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameContext.h"
#include "game/flow/ContentRecords.h"
#include "game/scenes/GameScenes.h"
#include "sdk/SdkServices.h"

namespace pc {

namespace {

constexpr const char* kHowAHeadlessRunEnds =
    "the run ends after --frames N, at the end of --script FILE, or on Ctrl+C";

volatile std::sig_atomic_t quitRequested = 0;

void RequestQuit(int) {
    quitRequested = 1;
}

bool FrameLimitReached(const Options& options, int64_t frames) {
    return options.frames && frames >= *options.frames;
}

/// Steps by the fixed delta as fast as it can; without a frame limit it keeps to real time.
void RunHeadless(Engine& engine, const Options& options) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.dt));
    while (!quitRequested && !FrameLimitReached(options, engine.time().frameCount)) {
        engine.Step(options.dt);
        if (!options.frames) {
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
}

/// The content folder: the one given, else "content" beside the program.
std::filesystem::path ContentFolder(const Options& options) {
    if (options.contentDir) {
        return *options.contentDir;
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("content") : program.parent_path() / "content";
}

/// Opens the preferences store and the log file of the data folder; without a usable folder
/// the game still runs, on a store that is not saved and with the log on stderr alone.
void OpenSavedData(const Options& options) {
    std::optional<std::filesystem::path> explicitDir;
    if (options.dataDir) {
        explicitDir = *options.dataDir;
    }
    DataFolder::Result folder = DataFolder::Prepare(explicitDir);
    if (!folder) {
        Log::Error("Progress will not be saved: {}", folder.error);
        return;
    }
    if (std::optional<std::string> problem = Log::OpenFile(folder.path / "pilecraft.log")) {
        Log::Warning("No log file: {}", *problem);
    }
    PlayerPrefs::Open(folder.path / "prefs.sqlite");
}

void ReportScriptFailure(const ScriptRunner& runner, const Options& options) {
    std::fprintf(stderr, "pilecraft: script %s: %s\n", options.scriptFile->c_str(),
                 runner.failure().c_str());
    Log::Error("Script failed at {}", runner.failure());
}

/// Plays the script at the fixed delta; false when it failed (its message is printed).
bool RunScripted(Engine& engine, ScriptRunner& runner, const Options& options) {
    for (;;) {
        ScriptRunner::Status status = runner.Advance();
        if (status == ScriptRunner::Status::Failed) {
            ReportScriptFailure(runner, options);
            return false;
        }
        if (status == ScriptRunner::Status::Finished || quitRequested ||
            FrameLimitReached(options, engine.time().frameCount)) {
            return true;
        }
        engine.Step(options.dt);
    }
}

/// The script's actions, or nothing (with the reason printed) when it cannot be used.
std::optional<std::vector<ScriptAction>> LoadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "pilecraft: script %s cannot be read\n", path.c_str());
        return std::nullopt;
    }
    ParsedScript script = ParseScript(text.str());
    if (!script.ok()) {
        std::fprintf(stderr, "pilecraft: script %s: %s\n", path.c_str(), script.error.c_str());
        return std::nullopt;
    }
    return std::move(script.actions);
}

/// Lets the bot play at the fixed delta, in the window when there is one (kept to real time there,
/// so it can be watched); false unless it completed every level.
bool RunAutoplay(Engine& engine, ProgramRenderer& renderer, Window* window,
                 const Options& options) {
    std::optional<std::filesystem::path> explicitDir;
    if (options.dataDir) {
        explicitDir = *options.dataDir;
    }
    Autoplay bot({.levels = *options.autoplayLevels,
                  .seed = options.seed,
                  .frameDelta = options.dt,
                  .dataFolder = DataFolder::Locate(explicitDir, std::getenv).path,
                  .writeScreenshot = [&renderer](const std::string& path) {
                      return renderer.WriteScreenshot(path);
                  }});
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.dt));
    for (;;) {
        Autoplay::Status status = bot.Advance();
        if (status != Autoplay::Status::Playing) {
            return status == Autoplay::Status::Finished;
        }
        if (quitRequested || FrameLimitReached(options, engine.time().frameCount) ||
            (window != nullptr && !window->PumpEvents())) {
            bot.Abandon();
            return false;
        }
        engine.Step(options.dt);
        if (window != nullptr) {
            window->Present(renderer.frame());
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
}

/// The command that plays a monkey run's recording again, with the same checks.
std::string MonkeyReplayCommand(const Options& options) {
    if (!options.recordFile) {
        return {};
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return fmt::format("{} --headless --data-dir <a fresh folder> --monkey {} --replay {}",
                       error ? std::string("pilecraft") : program.string(), *options.monkeyFrames,
                       *options.recordFile);
}

/// Random input at the fixed delta (or a recording's, checked as it plays), in the window when
/// there is one (kept to real time there, so it can be watched); false at a finding.
bool RunMonkey(Engine& engine, ProgramRenderer& renderer, Window* window, InputReplayer* replayer,
               const Options& options) {
    std::optional<std::filesystem::path> explicitDir;
    if (options.dataDir) {
        explicitDir = *options.dataDir;
    }
    Monkey monkey(
        {.frames = *options.monkeyFrames,
         .seed = options.seed,
         .frameDelta = options.dt,
         .dataFolder = DataFolder::Locate(explicitDir, std::getenv).path,
         .writeScreenshot =
             [&renderer](const std::string& path) { return renderer.WriteScreenshot(path); },
         .replayCommand = MonkeyReplayCommand(options)});
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.dt));
    for (;;) {
        Monkey::Status status = monkey.Advance();
        if (status != Monkey::Status::Playing) {
            return status == Monkey::Status::Finished;
        }
        if (quitRequested || (replayer != nullptr && replayer->Finished()) ||
            (window != nullptr && !window->PumpEvents())) {
            monkey.Abandon();
            return true;
        }
        engine.Step(replayer != nullptr ? replayer->NextDelta() : options.dt);
        if (window != nullptr) {
            window->Present(renderer.frame());
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
}

void RunWindowed(Engine& engine, Window& window, const ProgramRenderer& renderer,
                 const Options& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quitRequested && !FrameLimitReached(options, engine.time().frameCount)) {
        if (!window.PumpEvents()) {
            break;
        }
        auto now = Clock::now();
        engine.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        window.Present(renderer.frame());
    }
}

/// Steps by the recorded deltas until the recorded run's last frame, the script's end or
/// --frames. A script's checks run as they would (its input is shut out); a window shows the
/// frames and can be closed (its input is shut out too). False when the script failed.
bool RunReplayed(Engine& engine, InputReplayer& replayer, ScriptRunner* runner, Window* window,
                 const ProgramRenderer& renderer, const Options& options) {
    for (;;) {
        if (runner != nullptr) {
            ScriptRunner::Status status = runner->Advance();
            if (status == ScriptRunner::Status::Failed) {
                ReportScriptFailure(*runner, options);
                return false;
            }
            if (status == ScriptRunner::Status::Finished) {
                return true;
            }
        }
        if (quitRequested || replayer.Finished() ||
            FrameLimitReached(options, engine.time().frameCount) ||
            (window != nullptr && !window->PumpEvents())) {
            return true;
        }
        engine.Step(replayer.NextDelta());
        if (window != nullptr) {
            window->Present(renderer.frame());
        }
    }
}

enum class RunMode { ListContent, Scripted, Windowed, Headless };

/// Checks what must hold before an engine is made: the script (read into `script`) and the
/// content folder. The exit status when the run cannot go on.
std::optional<int> CheckBeforeStart(const Options& options,
                                    std::optional<std::vector<ScriptAction>>& script) {
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    Random::InitState(options.seed);
    if (options.scriptFile) {
        script = LoadScript(*options.scriptFile);
        if (!script) {
            return 1;
        }
    }
    if (std::optional<std::string> fault = FindContentFault(ContentFolder(options))) {
        std::fprintf(stderr, "pilecraft: %s\n", fault->c_str());
        return 2;
    }
    return std::nullopt;
}

/// Gives the engine the game's content, records and scenes; false (with the reason printed)
/// when the first scene asked for is not one of them.
bool SetUpEngine(Engine& engine, const Options& options) {
    engine.resources().SetContentFolder(ContentFolder(options));
    RegisterContentRecords(engine.resources());
    RegisterGameScenes();
    std::string firstScene = options.startScene.value_or(kStartSceneName);
    if (engine.scenes().IsRegistered(firstScene)) {
        return true;
    }
    std::string message =
        fmt::format("pilecraft: --scene {}: no scene of that name (the scenes are {})\n",
                    firstScene, fmt::join(engine.scenes().RegisteredNames(), ", "));
    std::fputs(message.c_str(), stderr);
    return false;
}

/// What the command line asks for. A display is looked for once, and its absence said when a
/// window was wanted.
RunMode ChooseRunMode(const Options& options) {
    if (options.listContent) {
        return RunMode::ListContent;
    }
    bool display = Window::DisplayAvailable();
    if (!options.headless && !display) {
        std::fputs(
            fmt::format("pilecraft: no display, running headless; {}\n", kHowAHeadlessRunEnds)
                .c_str(),
            stderr);
    }
    if (options.scriptFile) {
        return RunMode::Scripted;
    }
    return !options.headless && display ? RunMode::Windowed : RunMode::Headless;
}

SdkSettings SdkSettingsFor(const Options& options) {
    SdkSettings settings = options.sdk;
    settings.seed = options.seed;
    return settings;
}

/// Loads the first scene; false when it cannot be.
bool StartGame(Engine& engine, const Options& options, RunMode mode) {
    // Sound is chosen before the start scene loads, as its sources may play on awake.
    if (mode == RunMode::Windowed) {
        engine.audio().SetBackend(MixerAudioBackend::Open());
    }
    return engine.scenes().LoadNow(options.startScene.value_or(kStartSceneName));
}

/// Runs frames in the chosen mode until the run ends, on the recording's input when one is
/// replayed; false when a script or the bot failed. A window that cannot be opened leaves the run
/// headless.
bool RunFrames(Engine& engine, ProgramRenderer& renderer, RunMode mode,
               std::vector<ScriptAction> script, InputReplayer* replayer, const Options& options) {
    if (mode == RunMode::Scripted) {
        ScriptRunner runner(std::move(script), options.dt);
        runner.SetScreenshotWriter(
            [&renderer](const std::string& path) { return renderer.WriteScreenshot(path); });
        return replayer != nullptr
                   ? RunReplayed(engine, *replayer, &runner, nullptr, renderer, options)
                   : RunScripted(engine, runner, options);
    }
    std::unique_ptr<Window> window;
    if (mode == RunMode::Windowed) {
        window = Window::Open("Pilecraft");
        if (!window) {
            Log::Warning("No window could be opened, so the game runs headless; {}",
                         kHowAHeadlessRunEnds);
        }
    }
    if (options.monkeyFrames) {
        return RunMonkey(engine, renderer, window.get(), replayer, options);
    }
    if (replayer != nullptr) {
        return RunReplayed(engine, *replayer, nullptr, window.get(), renderer, options);
    }
    if (options.autoplayLevels) {
        return RunAutoplay(engine, renderer, window.get(), options);
    }
    if (window) {
        renderer.FillEveryFrame();
        RunWindowed(engine, *window, renderer, options);
    } else {
        RunHeadless(engine, options);
    }
    return true;
}

/// Writes what the run was asked to leave behind and closes the saved data; false when a file
/// could not be written.
bool ShutDown(ProgramRenderer& renderer, const Options& options) {
    bool dumped = !options.dumpFile || WriteStateDump(*options.dumpFile);
    bool shot = !options.screenshotFile || renderer.WriteScreenshot(*options.screenshotFile);
    PlayerPrefs::Close();
    Log::CloseFile();
    return dumped && shot;
}

/// The recording --replay names, read into `replay`. The exit status when it cannot be replayed.
std::optional<int> LoadReplay(const Options& options, std::optional<Recording>& replay) {
    if (!options.replayFile) {
        return std::nullopt;
    }
    ParsedRecording parsed = LoadRecording(*options.replayFile);
    if (!parsed.ok()) {
        std::fprintf(stderr, "pilecraft: %s\n", parsed.error.c_str());
        return 2;
    }
    if (!parsed.note.empty()) {
        Log::Warning("{}", parsed.note);
    }
    replay = std::move(parsed.recording);
    return std::nullopt;
}

/// The command line's options with the recorded run's in place of those that shape a run.
Options ReplayedOptions(Options options, const RecordedRun& run) {
    options.seed = run.seed;
    options.dt = run.dt;
    options.startScene = run.startScene;
    options.sdk = run.sdk;
    return options;
}

/// A monkey run is recorded into the data folder unless told where (or replaying).
Options WithMonkeyRecording(Options options) {
    if (!options.monkeyFrames || options.recordFile || options.replayFile) {
        return options;
    }
    std::optional<std::filesystem::path> explicitDir;
    if (options.dataDir) {
        explicitDir = *options.dataDir;
    }
    if (DataFolder::Result folder = DataFolder::Prepare(explicitDir)) {
        options.recordFile =
            (folder.path / fmt::format("monkey-seed-{}.rec", options.seed)).string();
    }
    return options;
}

RecordedRun RunToRecord(const Options& options) {
    RecordedRun run;
    run.contentHash = ContentManifestHash(ContentFolder(options)).value_or(0);
    run.seed = options.seed;
    run.dt = options.dt;
    run.startScene = options.startScene;
    run.sdk = options.sdk;
    return run;
}

} // namespace

int RunProgram(const Options& commandLine) {
    std::optional<Recording> replay;
    if (std::optional<int> refused = LoadReplay(commandLine, replay)) {
        return *refused;
    }
    const Options options =
        WithMonkeyRecording(replay ? ReplayedOptions(commandLine, replay->run) : commandLine);
    std::optional<std::vector<ScriptAction>> script;
    if (std::optional<int> refused = CheckBeforeStart(options, script)) {
        return *refused;
    }
    if (replay) {
        if (std::optional<std::string> fault =
                FindRecordedContentFault(*options.replayFile, *replay, ContentFolder(options))) {
            std::fprintf(stderr, "pilecraft: %s\n", fault->c_str());
            return 2;
        }
    }
    Engine engine;
    GameContext game;
    if (!SetUpEngine(engine, options)) {
        return 2;
    }

    RunMode mode = ChooseRunMode(options);
    if (mode == RunMode::ListContent) {
        for (const std::string& path : engine.resources().ListContent()) {
            std::printf("%s\n", path.c_str());
        }
        return 0;
    }
    std::unique_ptr<InputRecorder> recorder;
    if (options.recordFile) {
        std::string problem;
        recorder = InputRecorder::Start(*options.recordFile, RunToRecord(options), engine, problem);
        if (!recorder) {
            std::fprintf(stderr, "pilecraft: %s\n", problem.c_str());
            return 2;
        }
    }
    std::optional<InputReplayer> replayer;
    if (replay) {
        replayer.emplace(std::move(*replay), engine);
    }
    OpenSavedData(options);
    SdkServices sdk(SdkSettingsFor(options));
    if (!StartGame(engine, options, mode)) {
        return 1;
    }

    ProgramRenderer renderer(engine);
    bool scriptOk =
        RunFrames(engine, renderer, mode, script ? std::move(*script) : std::vector<ScriptAction>{},
                  replayer ? &*replayer : nullptr, options);
    bool recorded = !recorder || recorder->Finish();
    if (!recorded) {
        std::fprintf(stderr, "pilecraft: recording %s could not be written whole\n",
                     options.recordFile->c_str());
    }
    return ShutDown(renderer, options) && scriptOk && recorded ? 0 : 1;
}

} // namespace pc
