#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "FreshGame.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/EventCenter.h"
#include "game/flow/MainGameController.h"
#include "game/tufting/PaintStageController.h"

namespace pc {
namespace {

/// A point of the first level's outer area (its heart's left lobe), where the cursor aims.
constexpr glm::vec2 kInArea{0.2f, 0.58f};

/// The game from a fresh data folder, played up to a stroke that tufts in level 1's first area:
/// the finger is down, the warm-up is over and the cursor has found its area.
class TuftingSession {
public:
    explicit TuftingSession(bool fillMode) {
        game_.Start();
        game_.RunTo(Stage::Paint, 3600);
        if (fillMode) {
            EventCenter::Instance().Invoke(MyEventType::OnChooseFillDecal);
        }
        // Held still through the press time and the warm-up, then circling in the area.
        Input::InjectFingerDown(0, Aim(0));
        game_.Step(90);
        for (int i = 0; i < 10; ++i) {
            Step();
        }
        PaintStageController* controller = PaintStageController::Instance();
        ready_ = controller != nullptr && controller->curMaskArea() != nullptr;
    }

    bool ready() const { return ready_; }

    /// One frame of the stroke, the finger circling a little inside the area.
    void Step() {
        Input::InjectFingerMove(0, Aim(++frame_));
        game_.Step(1);
    }

private:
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

    FreshGame game_{"pilecraft-tufting-bench"};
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
