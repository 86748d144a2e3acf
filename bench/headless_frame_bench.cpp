#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "FreshGame.h"
#include "app/ProgramRenderer.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace pc {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The razor's rows over the turned rug, as a player shaves them.
std::string Shaving() {
    std::string script = "down 540 960\nmove 340 760 0.3\n";
    int y = 760;
    for (int row = 0; row < 17; ++row) {
        int x = row % 2 == 0 ? 740 : 340;
        script += fmt::format("move {} {} 0.5\n", x, y);
        y += 7;
        script += fmt::format("move {} {} 0.02\n", x, y);
    }
    return script + "up\n";
}

/// Level 1 of a new player cut into its stages: each part plays one stage from where the one
/// before left it.
struct StagePart {
    const char* name;
    std::string script;
};

const std::vector<StagePart>& LevelOneParts() {
    static const std::vector<StagePart> parts = {
        {"gallery", "until stage=Paint 30\n"},
        {"tufting", "down rug:0.5,0.5\nwait 1.3\nmove rug:0.6,0.55 0.5\nup\nwait 5\n"
                    "press PaintStagePanel/btn_done\nuntil stage=KnifeCut 15\n"},
        {"knife",
         "down 540 700\nuntil knife.progress=1 10\nup\nuntil stage=GrassCut 5\nwait 0.5\n"},
        {"grass", Shaving() + "until exhibit.isOnExhibitStage=true 10\n"},
        {"exhibit", "wait 5\npress ExhibitStagePanel/btn_done\n"},
        {"settlement", "wait 5\npress GameSettlePanel/btn_Next\nuntil settle.view=reward 5\n"
                       "until settle.canClick=true 5\npress GameSettlePanel/btn_claim\n"
                       "until levelId=2 20\n"},
        {"gallery again", "until stage=Paint 30\n"},
    };
    return parts;
}

/// The program's headless run from a fresh data folder: the engine, the game, its services and
/// the program's renderer, which draws nothing without a screenshot.
class HeadlessRun {
public:
    HeadlessRun() : game_("headless_frame_bench") {
        Random::InitState(0);
        game_.Start();
        renderer_ = std::make_unique<ProgramRenderer>(game_.engine());
    }

    /// Plays `script` to its end; the frames it took, or -1 when it failed.
    int64_t Play(const std::string& script) {
        ParsedScript parsed = ParseScript(script);
        ScriptRunner runner(std::move(parsed.actions), kFrame);
        int64_t first = game_.engine().time().frameCount;
        for (;;) {
            ScriptRunner::Status status = runner.Advance();
            if (status == ScriptRunner::Status::Failed) {
                Log::Error("Bench script failed: {}", runner.failure());
                return -1;
            }
            if (status == ScriptRunner::Status::Finished) {
                return game_.engine().time().frameCount - first;
            }
            game_.engine().Step(kFrame);
        }
    }

private:
    FreshGame game_;
    std::unique_ptr<ProgramRenderer> renderer_;
};

/// One stage of level 1 played headless; `us_per_frame` is its average frame.
void BM_HeadlessStage(benchmark::State& state) {
    const std::vector<StagePart>& parts = LevelOneParts();
    size_t stage = static_cast<size_t>(state.range(0));
    state.SetLabel(parts[stage].name);
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<HeadlessRun>();
        for (size_t part = 0; part < stage; ++part) {
            if (run->Play(parts[part].script) < 0) {
                state.SkipWithError("the level did not reach the stage");
                return;
            }
        }
        state.ResumeTiming();
        int64_t played = run->Play(parts[stage].script);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
        if (played < 0) {
            state.SkipWithError("the stage did not end");
            return;
        }
        frames += played;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(frames) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessStage)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace pc
