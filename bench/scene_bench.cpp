/*
 * Times single engine frames over many small components, and the resolving of one object
 * reference. Each benchmark builds its own engine and scene before the timed loop, so setup cost
 * stays out of the results.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace pc {
namespace {

class Spinner : public Component {
protected:
    // Scaled by frame time: a delta of 1/60 turns the object 1.5 degrees about y.
    void Update() override { transform()->Rotate({0, 90 * Time::deltaTime(), 0}); }
};

class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Start() override { StartCoroutine(Tick()); }

private:
    Routine Tick() {
        for (;;) {
            ++ticks;
            // Suspends the endless loop; without it the routine would never hand control back to
            // the frame.
            co_await WaitSeconds(0);
        }
    }
};

// One frame of a scene with N updating components under a shallow hierarchy.
void BM_FrameWithComponents(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Transform* root = GameObject::Create("root")->transform();
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject::Create("spinner", root)->AddComponent<Spinner>();
    }
    // One untimed frame, so first-frame work is not measured.
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    // Ten iterations over 100 components count as 1000 items, making the rate per component.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

// One frame in which N routines each resume once.
void BM_RoutinesPerFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject::Create("ticker")->AddComponent<Ticker>();
    }
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesPerFrame)->Arg(100)->Arg(1000);

void BM_RefResolve(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Ref<Transform> ref(GameObject::Create("target")->transform());
    for (auto _ : state) {
        // DoNotOptimize keeps the otherwise unused lookup from being removed.
        benchmark::DoNotOptimize(ref.Get());
    }
}
BENCHMARK(BM_RefResolve);

} // namespace
} // namespace pc
