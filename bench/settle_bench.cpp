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
/// From 0.4 s into the count to its end.
constexpr int kCountingFrames = 150;

/// What the settlement view adds to a frame over the game scene: the frame's step and the
/// panel's widgets (badge, counter, bubbles) drawn on the software renderer. The celebration is
/// reopened whenever it has run its course, so every frame measured is one of the counting.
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
    UIManager::Instance().OpenUI(PanelName::GameSettlePanel);
    GameSettlePanel* panel = GameSettlePanel::Instance();
    auto surface = RenderSurface::Software(1080, 1920);
    if (panel == nullptr || surface == nullptr) {
        state.SkipWithError("no settlement panel or software renderer");
        return;
    }
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kCountingFrames == 0) {
            state.PauseTiming();
            panel->OnEnter();
            for (int i = 0; i < 50; ++i) {
                engine.Step(kFrame);
            }
            state.ResumeTiming();
        }
        engine.Step(kFrame);
        list.Clear();
        engine.ui().Draw(list);
        surface->Draw(list);
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_SettleFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pc
