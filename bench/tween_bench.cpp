#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace pc {
namespace {

/// N live tweens, half moving objects' world positions (under a parent, so each write goes
/// through the hierarchy) and half animating plain floats; all loop endlessly so they stay live.
struct TweenScene {
    explicit TweenScene(int64_t count) : values(static_cast<size_t>(count / 2)) {
        Log::SetEcho(false);
        Transform* root = GameObject::Create("root")->transform();
        for (int64_t i = 0; i < count - count / 2; ++i) {
            Transform* mover = GameObject::Create("mover", root)->transform();
            auto offset = static_cast<float>(i % 100);
            TweenPosition(mover, {offset, 1, -offset}, 1.5f).SetLoops(-1, LoopType::Yoyo);
        }
        for (float& value : values) {
            TweenValue([&value] { return value; }, [&value](float v) { value = v; }, 1, 0.7f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1);
        }
        engine.Step(1.0 / 60);
    }

    Engine engine;
    std::vector<float> values;
};

// The tween step of one frame with N live tweens.
void BM_TweenPass(benchmark::State& state) {
    TweenScene scene(state.range(0));
    TimeState frame = scene.engine.time();
    for (auto _ : state) {
        scene.engine.tweens().Update(frame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole engine frame with N live tweens (the objects carry no behaviours of their own).
void BM_FrameWithTweens(benchmark::State& state) {
    TweenScene scene(state.range(0));
    for (auto _ : state) {
        scene.engine.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making and finishing short tweens: 100 new position tweens each frame, each living 3 frames.
void BM_TweenChurn(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Transform* mover = GameObject::Create("mover")->transform();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            TweenPosition(mover, {1, 2, 3}, 0.05f);
        }
        engine.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pc
