#include <algorithm>
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameContext.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/economy/GameSettlePanel.h"
#include "game/flow/ContentRecords.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PanelTemplates.h"
#include "sdk/SdkServices.h"

namespace pc {
namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Before the badge shows.
constexpr int kQuietFrames = 24;
/// From the badge through the count and the coin burst to the last coin's landing.
constexpr int kCelebrationFrames = 216;

/// What the settlement view adds to a frame over the game scene: the frame's step and the
/// widgets of the panel (badge, counter, bubbles) and of the coin counter (its burst of coins)
/// drawn on the software renderer. The celebration is reopened whenever it has run its course,
/// so every frame measured is one of the badge, the count or the burst.
void BM_SettleFrame(benchmark::State& state) {
    Log::SetEcho(false);
    PlayerPrefs::Close();
    Engine engine;
    GameContext game;
    SdkServices sdk{SdkSettings{}};
    engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
    RegisterContentRecords(engine.resources());
    RegisterPanelTemplates(engine.templates());
    ModelManager::Register(std::make_unique<GameDataModel>());
    SceneManager::RegisterScene(kGameSceneName, BuildGameScene);
    SceneManager::LoadSceneAsync(kGameSceneName);
    for (int i = 0; i < 90; ++i) {
        engine.Step(kFrame);
    }
    UIManager::Instance().CloseAllNormalUI();
    UIManager::Instance().OpenUI(PanelName::MoneyCountPanel);
    UIManager::Instance().OpenUI(PanelName::GameSettlePanel);
    GameSettlePanel* panel = GameSettlePanel::Instance();
    auto surface = RenderSurface::Software(1080, 1920);
    if (panel == nullptr || surface == nullptr) {
        state.SkipWithError("no settlement panel or software renderer");
        return;
    }
    // The first frame on a new surface uploads every texture and renders every text once.
    DrawList list;
    engine.ui().Draw(list);
    surface->Draw(list);
    int frame = 0;
    double slowest = 0;
    size_t mostItems = 0;
    for (auto _ : state) {
        if (frame++ % kCelebrationFrames == 0) {
            state.PauseTiming();
            panel->OnEnter();
            for (int i = 0; i < kQuietFrames; ++i) {
                engine.Step(kFrame);
            }
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        list.Clear();
        engine.ui().Draw(list);
        surface->Draw(list);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        mostItems = std::max(mostItems, list.items.size());
    }
    // The slowest frame measured, and the most items a frame drew (during the burst).
    state.counters["slowest_ms"] = slowest;
    state.counters["items"] = static_cast<double>(mostItems);
}
// Whole celebrations, so every part of one weighs alike.
BENCHMARK(BM_SettleFrame)->Unit(benchmark::kMillisecond)->Iterations(3 * kCelebrationFrames);

} // namespace
} // namespace pc
