#include <cmath>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventCenter.h"
#include "game/core/GameContext.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/GameScenes.h"
#include "game/tufting/PaintStageController.h"
#include "sdk/SdkServices.h"

namespace pc {
namespace {

constexpr double kFrame = 1.0 / 60.0;
/// A point of the first level's outer area (its heart's left lobe), where the cursor aims.
constexpr glm::vec2 kInArea{0.2f, 0.58f};

/// The game from a fresh data folder, played up to a stroke that tufts in level 1's first area:
/// the finger is down, the warm-up is over and the cursor has found its area.
class TuftingSession {
public:
    explicit TuftingSession(bool fillMode) {
        Log::SetEcho(false);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        PlayerPrefs::Open(folder_ / "prefs.sqlite");
        engine_.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine_.resources());
        RegisterGameScenes();
        sdk_ = std::make_unique<SdkServices>(SdkSettings{});
        engine_.scenes().LoadNow(kStartSceneName);
        for (int i = 0; i < 3600 && !OnPaintStage(); ++i) {
            engine_.Step(kFrame);
        }
        if (fillMode) {
            EventCenter::Instance().Invoke(MyEventType::OnChooseFillDecal);
        }
        // Held still through the press time and the warm-up, then circling in the area.
        Input::InjectFingerDown(0, Aim(0));
        for (int i = 0; i < 90; ++i) {
            engine_.Step(kFrame);
        }
        for (int i = 0; i < 10; ++i) {
            Step();
        }
        PaintStageController* controller = PaintStageController::Instance();
        ready_ = controller != nullptr && controller->curMaskArea() != nullptr;
    }

    ~TuftingSession() {
        engine_.scenes().UnloadAll();
        sdk_.reset();
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }

    bool ready() const { return ready_; }

    /// One frame of the stroke, the finger circling a little inside the area.
    void Step() {
        Input::InjectFingerMove(0, Aim(++frame_));
        engine_.Step(kFrame);
    }

private:
    static bool OnPaintStage() {
        MainGameController* main = MainGameController::Instance();
        return main != nullptr && main->curStage() == Stage::Paint;
    }

    /// The finger's screen point for frame `frame`: below the aimed point by the cursor's offset.
    glm::vec2 Aim(int frame) const {
        Camera* camera = Camera::main();
        PaintStageController* controller = PaintStageController::Instance();
        if (camera == nullptr || controller == nullptr) {
            return {540, 960};
        }
        glm::vec3 world{10 * (kInArea.x - 0.5f), 0, 10 * (kInArea.y - 0.5f)};
        float angle = static_cast<float>(frame) * 0.2f;
        glm::vec2 circle = 20.0f * glm::vec2(std::cos(angle), std::sin(angle));
        return glm::vec2(camera->WorldToScreenPoint(world)) + circle -
               glm::vec2(0, controller->touchOffsetY);
    }

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / "pilecraft-tufting-bench";
    Engine engine_;
    GameContext game_;
    std::unique_ptr<SdkServices> sdk_;
    int frame_ = 0;
    bool ready_ = false;
};

void TuftingFrame(benchmark::State& state, bool fillMode) {
    TuftingSession session(fillMode);
    if (!session.ready()) {
        state.SkipWithError("the stroke did not reach an area");
        return;
    }
    for (auto _ : state) {
        session.Step();
    }
}

void BM_TuftingFramePointMode(benchmark::State& state) {
    TuftingFrame(state, false);
}
BENCHMARK(BM_TuftingFramePointMode)->Unit(benchmark::kMicrosecond);

void BM_TuftingFrameFillMode(benchmark::State& state) {
    TuftingFrame(state, true);
}
BENCHMARK(BM_TuftingFrameFillMode)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pc
