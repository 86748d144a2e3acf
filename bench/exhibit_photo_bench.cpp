#include <benchmark/benchmark.h>

#include "ExhibitSession.h"
#include "engine/image/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/exhibit/ExhibitPhotoStore.h"

namespace pc {
namespace {

/// The photograph of level 1's finished rug on the cushion, taken once per process.
ExhibitSession& Session() {
    static ExhibitSession session("pilecraft-exhibit-bench");
    static bool taken = false;
    if (!taken && session.exhibit() != nullptr) {
        session.exhibit()->GeneratePhotoCase();
        session.Step(1);
        session.exhibit()->RenderPhoto();
        taken = true;
    }
    return session;
}

/// Taking the photograph: the camera's view and the photo canvas drawn on the software renderer
/// (the print on the display object is made once, at the first take).
void BM_PhotoRender(benchmark::State& state) {
    ExhibitStageController* exhibit = Session().exhibit();
    if (exhibit == nullptr) {
        state.SkipWithError("the exhibit did not start");
        return;
    }
    for (auto _ : state) {
        exhibit->RenderPhoto();
        benchmark::DoNotOptimize(exhibit->photoRt->texture()->rawData().data());
    }
}
BENCHMARK(BM_PhotoRender)->Unit(benchmark::kMillisecond);

/// The finished rug read for the exhibit: its grass layer composed whole, as a fresh exhibit
/// takes it.
void BM_RugTaken(benchmark::State& state) {
    MainGameController* main = Session().exhibit() ? MainGameController::Instance() : nullptr;
    MeshRenderer* grass = main ? main->mr_grass.Get() : nullptr;
    if (grass == nullptr || !grass->sharedMaterial()) {
        state.SkipWithError("the exhibit did not start");
        return;
    }
    for (auto _ : state) {
        GrassEffect composer;
        std::shared_ptr<Texture2D> rug = composer.Output(*grass->sharedMaterial());
        benchmark::DoNotOptimize(rug.get());
    }
}
BENCHMARK(BM_RugTaken)->Unit(benchmark::kMillisecond);

/// The stored photograph's encoding, as the game does it.
void BM_PhotoEncode(benchmark::State& state) {
    ExhibitStageController* exhibit = Session().exhibit();
    if (exhibit == nullptr) {
        state.SkipWithError("the exhibit did not start");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = ExhibitStageController::GetPngData(exhibit->photoRt);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["pngKB"] = static_cast<double>(bytes) / 1024;
    state.counters["base64KB"] = static_cast<double>((bytes + 2) / 3 * 4) / 1024;
}
BENCHMARK(BM_PhotoEncode)->Unit(benchmark::kMillisecond);

/// The same photograph under other encoder settings: (zlib level, filter), for the size and
/// speed they trade.
void BM_PhotoEncodeSettings(benchmark::State& state) {
    ExhibitStageController* exhibit = Session().exhibit();
    if (exhibit == nullptr) {
        state.SkipWithError("the exhibit did not start");
        return;
    }
    Image photo = exhibit->photoRt->texture()->ToImage();
    PngOptions options{static_cast<int>(state.range(0)), static_cast<PngFilter>(state.range(1))};
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png = Png::Encode(photo, options);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["pngKB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_PhotoEncodeSettings)
    ->ArgNames({"level", "filter"})
    ->Args({1, static_cast<int>(PngFilter::None)})
    ->Args({1, static_cast<int>(PngFilter::Sub)})
    ->Args({1, static_cast<int>(PngFilter::Up)})
    ->Args({2, static_cast<int>(PngFilter::Up)})
    ->Args({3, static_cast<int>(PngFilter::Sub)})
    ->Args({6, static_cast<int>(PngFilter::Paeth)})
    ->Args({6, static_cast<int>(PngFilter::Adaptive)})
    ->Args({1, static_cast<int>(PngFilter::Paeth)})
    ->Unit(benchmark::kMillisecond);

/// Storing the photograph (Base64 and the store's write to its file) with 100 photos already in
/// the store.
void BM_PhotoStore(benchmark::State& state) {
    ExhibitStageController* exhibit = Session().exhibit();
    if (exhibit == nullptr) {
        state.SkipWithError("the exhibit did not start");
        return;
    }
    // Two photographs taken in turn, so that every store really changes the value.
    std::vector<uint8_t> photos[2] = {
        ExhibitStageController::GetPngData(exhibit->photoRt),
        Png::Encode(exhibit->photoRt->texture()->ToImage(), PngOptions{1, PngFilter::Up})};
    for (int level = 1; level <= 100; ++level) {
        ExhibitPhotoStore::StoreText(level, photos[0]);
    }
    int turn = 0;
    for (auto _ : state) {
        ExhibitPhotoStore::StoreText(42, photos[++turn % 2]);
    }
}
BENCHMARK(BM_PhotoStore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pc
