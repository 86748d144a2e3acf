#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/image/Base64.h"
#include "engine/input/Input.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameContext.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/GalleryPanel.h"
#include "game/scenes/PanelTemplates.h"

namespace pc {
namespace {

constexpr int kLevels = 32;
constexpr double kFrame = 1.0 / 60;

/// The stored photo of a level: its target picture (512 x 512) as the exhibit stage stores a
/// photo, Base64 of a PNG.
std::string Photo(int id) {
    char folder[8];
    std::snprintf(folder, sizeof folder, "Art%02d", id);
    std::ifstream file(std::filesystem::path(PILECRAFT_CONTENT_DIR) / "LevelCase" / folder /
                           "target.png",
                       std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return Base64::Encode(bytes);
}

/// A returning player who has finished the first `completed` levels, each with its photo, in a
/// fresh run with the generated content; the gallery is not made yet.
class GalleryRun {
public:
    explicit GalleryRun(int completed = kLevels) {
        Log::SetEcho(false);
        PlayerPrefs::Close();
        engine_.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine_.resources());
        RegisterPanelTemplates(engine_.templates());
        ModelManager::Register(std::make_unique<GameDataModel>());
        GameDataModel* data = ModelManager::GetModel<GameDataModel>();
        for (int id = 1; id <= completed; ++id) {
            data->CompeleteLevelIndexArray.push_back(id);
            PlayerPrefs::SetString(std::to_string(id), Photos()[static_cast<size_t>(id - 1)]);
        }
    }
    ~GalleryRun() { PlayerPrefs::Close(); }

    static const std::vector<std::string>& Photos() {
        static const std::vector<std::string> photos = [] {
            std::vector<std::string> all;
            for (int id = 1; id <= kLevels; ++id) {
                all.push_back(Photo(id));
            }
            return all;
        }();
        return photos;
    }

    void Open() { UIManager::Instance().OpenUI(PanelName::GalleryPanel); }
    void Step() { engine_.Step(kFrame); }
    /// The frame's draw list of the widgets.
    const DrawList& Build() {
        list_.Clear();
        engine_.ui().Draw(list_);
        return list_;
    }
    void Draw(RenderSurface& surface) { surface.Draw(Build()); }

private:
    Engine engine_;
    GameContext game_;
    DrawList list_;
};

// The first opening of the gallery in a run, up to its first frame on screen: the panel and its
// 32 entries made, the open step, what the entries in view decode (photos; the level records of
// those not completed) and the frame drawn on the software renderer. The argument is the number
// of levels completed, each with a stored photo.
void BM_GalleryOpen(benchmark::State& state) {
    auto surface = RenderSurface::Software(1080, 1920);
    GalleryRun::Photos();
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<GalleryRun>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        run->Open();
        run->Step();
        run->Draw(*surface);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GalleryOpen)->Arg(kLevels)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(8);

// Opening the gallery again in the same run: the entries are set up anew from the saved data,
// the photos already decoded are kept.
void BM_GalleryReopen(benchmark::State& state) {
    auto surface = RenderSurface::Software(1080, 1920);
    GalleryRun run;
    run.Open();
    run.Step();
    for (auto _ : state) {
        UIManager::Instance().CloseNormalUI(PanelName::GalleryPanel);
        run.Open();
        run.Step();
        run.Draw(*surface);
    }
}
BENCHMARK(BM_GalleryReopen)->Unit(benchmark::kMillisecond);

/// A finger held on the list, moving up and down through it 40 points a frame.
class Drag {
public:
    explicit Drag(GalleryRun& run) : run_(run) {
        run_.Open();
        run_.Step();
        Input::InjectFingerDown(0, {540, y_});
        run_.Step();
    }
    ~Drag() { Input::InjectFingerUp(0); }
    void Frame() {
        y_ += step_;
        if (y_ > 1500 || y_ < 500) {
            step_ = -step_;
        }
        Input::InjectFingerMove(0, {540, y_});
        run_.Step();
    }

private:
    GalleryRun& run_;
    float y_ = 500;
    float step_ = 40;
};

// One frame of a drag through the list of 32 finished rugs: the finger's move, the scroll, the
// photos coming into view decoded (the first pass through the list only) and the frame's draw
// list. Drawing it is the renderer's share, measured below.
void BM_GalleryScroll(benchmark::State& state) {
    GalleryRun run;
    Drag drag(run);
    for (auto _ : state) {
        drag.Frame();
        benchmark::DoNotOptimize(run.Build().items.data());
    }
}
BENCHMARK(BM_GalleryScroll)->Unit(benchmark::kMillisecond);

// The same frame drawn on the software renderer.
void BM_GalleryScrollDrawn(benchmark::State& state) {
    auto surface = RenderSurface::Software(1080, 1920);
    GalleryRun run;
    Drag drag(run);
    for (auto _ : state) {
        drag.Frame();
        run.Draw(*surface);
    }
}
BENCHMARK(BM_GalleryScrollDrawn)->Unit(benchmark::kMillisecond);

// The same frame drawn as the window draws it, through OpenGL (Mesa's software OpenGL where
// there is no display).
void BM_GalleryScrollAccelerated(benchmark::State& state) {
    auto surface = RenderSurface::Accelerated(1080, 1920);
    if (!surface) {
        state.SkipWithError("no OpenGL surface");
        return;
    }
    GalleryRun run;
    Drag drag(run);
    for (auto _ : state) {
        drag.Frame();
        run.Draw(*surface);
    }
}
BENCHMARK(BM_GalleryScrollAccelerated)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pc
