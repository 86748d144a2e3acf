#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QuadCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace pc {
namespace {

// A stage-like scene: the flat rug quad, area quads laid over it, and boxes scattered above,
// half of them on the masked layer; some objects sit under a turned parent.
void BuildScene(int64_t colliders) {
    GameObject* rug = GameObject::Create("rug");
    rug->transform()->SetLocalScale({10, 10, 1});
    rug->transform()->SetEulerAngles({90, 0, 0});
    rug->SetLayer(8);
    rug->AddComponent<QuadCollider>();
    Transform* props = GameObject::Create("props")->transform();
    props->SetEulerAngles({0, 30, 0});
    for (int64_t i = 1; i < colliders; ++i) {
        float x = static_cast<float>(i % 7) - 3;
        float z = static_cast<float>(i / 7 % 7) - 3;
        GameObject* object = GameObject::Create("prop", props);
        object->transform()->SetLocalPosition({x, 0.5f + static_cast<float>(i % 3), z});
        object->SetLayer(i % 2 == 0 ? 8 : 9);
        if (i % 4 == 0) {
            object->transform()->SetLocalScale({0.8f, 0.8f, 1});
            object->transform()->SetLocalEulerAngles({90, 0, 0});
            object->AddComponent<QuadCollider>();
        } else {
            object->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        }
    }
}

/// Rays from a camera above the rug, aimed at points across it.
std::vector<Ray> Rays() {
    std::vector<Ray> rays;
    for (int i = 0; i < 64; ++i) {
        glm::vec3 target(static_cast<float>(i % 8) - 3.5f, 0, static_cast<float>(i / 8) - 3.5f);
        glm::vec3 eye(0, 12, -8);
        rays.emplace_back(eye, target - eye);
    }
    return rays;
}

void BM_RaycastNearest(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    BuildScene(state.range(0));
    std::vector<Ray> rays = Rays();
    uint32_t mask = state.range(1) != 0 ? LayerMask::Of({8}) : LayerMask::kEverything;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(rays[next], 30, mask));
        next = (next + 1) % rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastNearest)
    ->ArgNames({"colliders", "masked"})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({500, 0});

// The fill grid of the tufting stage: 10 x 10 rays straight down onto the rug.
void BM_FillGrid(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    BuildScene(50);
    uint32_t mask = LayerMask::Of({8});
    for (auto _ : state) {
        int hits = 0;
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) {
                Ray ray({static_cast<float>(c) - 4.5f, 5, static_cast<float>(r) - 4.5f},
                        {0, -1, 0});
                hits += Physics::Raycast(ray, 30, mask).has_value();
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FillGrid);

} // namespace
} // namespace pc
