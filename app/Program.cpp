#include "Program.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "StateDump.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/MixerAudioBackend.h"
#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"
#include "game/scenes/GameScenes.h"

namespace pc {

namespace {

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

void RunWindowed(Engine& engine, Window& window, const Options& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quitRequested && !FrameLimitReached(options, engine.time().frameCount)) {
        if (!window.PumpEvents()) {
            break;
        }
        auto now = Clock::now();
        engine.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        window.Present();
    }
}

} // namespace

int RunProgram(const Options& options) {
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    Random::InitState(options.seed);

    Engine engine;
    // Sound is chosen before the start scene loads, as its sources may play on awake.
    bool windowed = !options.headless && Window::DisplayAvailable();
    if (windowed) {
        engine.audio().SetBackend(MixerAudioBackend::Open());
    }
    RegisterGameScenes();
    if (!engine.scenes().LoadNow(kStartSceneName)) {
        return 1;
    }

    std::unique_ptr<Window> window;
    if (windowed) {
        window = Window::Open("Pilecraft");
        if (!window) {
            Log::Warning("Running headless: no window could be opened");
        }
    }
    if (window) {
        RunWindowed(engine, *window, options);
    } else {
        RunHeadless(engine, options);
    }

    bool dumped = !options.dumpFile || WriteStateDump(*options.dumpFile);
    return dumped ? 0 : 1;
}

} // namespace pc
