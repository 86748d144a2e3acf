/*
 * Times the building of a knife route from an outline texture, using the level whose outline gives
 * the longest walk. The content folder and record types are set up before any level is loaded.
 * Loading and choosing the outline stay outside the timed loop.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameContext.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/KnifeRoute.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/LevelCase.h"

namespace pc {
namespace {

constexpr int kLevelCount = 64;

/// The content's outline with the most pixels.
std::shared_ptr<Texture2D> LargestOutline() {
    std::shared_ptr<Texture2D> largest;
    size_t pixels = 0;
    for (int id = 1; id <= kLevelCount; ++id) {
        auto level = ResourcesManager::Load<LevelCase>(LevelCase::PathOf(id));
        // Ids without a level or an outline are skipped, so gaps in the range do no harm.
        if (!level || !level->pixelTex) {
            continue;
        }
        size_t walked = KnifeRoute::WalkOutline(*level->pixelTex).size();
        // Strictly greater: a tie keeps the lower id, and if every walk is empty the result stays
        // null.
        if (walked > pixels) {
            pixels = walked;
            largest = level->pixelTex;
        }
    }
    return largest;
}

/// Builds the knife's route of the largest outline in the content: the walk and its waypoints.
void BM_KnifeRouteBuild(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    GameContext game;
    engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
    RegisterContentRecords(engine.resources());
    std::shared_ptr<Texture2D> outline = LargestOutline();
    if (!outline) {
        state.SkipWithError("the content has no outline");
        return;
    }
    const glm::ivec2 size(outline->width(), outline->height());
    size_t points = 0;
    for (auto _ : state) {
        // The walk is repeated in each pass, so its cost is timed together with the waypoints.
        std::vector<glm::vec3> route =
            KnifeRoute::Waypoints(KnifeRoute::WalkOutline(*outline), size, glm::vec3(0), 10);
        points = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["waypoints"] = static_cast<double>(points);
    // The whole texture's area, not the walked pixels: 512 x 512 would report 262144.
    state.counters["pixels"] = static_cast<double>(size.x * size.y);
}
BENCHMARK(BM_KnifeRouteBuild)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pc
