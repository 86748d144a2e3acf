#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/SplineMesh.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace pc {
namespace {

/// The yarn rope as the tufting stage shows it: 10 nodes in a hanging arc from beyond the rug's
/// far-right corner to the gun, seen by the tufting camera.
class RopeScene {
public:
    RopeScene() {
        Log::SetEcho(false);
        camera_ = GameObject::Create("camera")->AddComponent<Camera>();
        camera_->transform()->SetPosition({0, 22, -5.5f});
        camera_->transform()->LookAt(glm::vec3(0, 0, -0.6f));
        auto* rope = GameObject::Create("rope")->AddComponent<SplineMesh>();
        std::vector<glm::vec3> nodes;
        const glm::vec3 cone(8.5f, 1.6f, 5.5f);
        const glm::vec3 gun(1.5f, 1, -1);
        for (int i = 0; i < 10; ++i) {
            float t = static_cast<float>(i) / 9;
            nodes.push_back(glm::mix(cone, gun, t) +
                            glm::vec3(0, -0.9f, -1.4f) * (4 * t * (1 - t)));
        }
        rope->SetNodes(std::move(nodes));
        rope->width = 0.2f;
        rope->material = Material::Create("Yarn");
        rope->material->SetColor(Color(0.86f, 0.24f, 0.27f));
    }

    void Build(DrawList& list) {
        list.Clear();
        world_.Render(*camera_, list);
    }

private:
    Engine engine_;
    Camera* camera_ = nullptr;
    WorldRenderer world_;
};

// The world pass of the rope alone: sampling the curve, the camera-facing ribbon, projection.
void BM_RopeDrawList(benchmark::State& state) {
    RopeScene scene;
    DrawList list;
    for (auto _ : state) {
        scene.Build(list);
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_RopeDrawList)->Unit(benchmark::kMicrosecond);

// The rope drawn at 1080 x 1920 on the software renderer, world pass included.
void BM_RopeDrawSoftware(benchmark::State& state) {
    RopeScene scene;
    auto surface = RenderSurface::Software(1080, 1920);
    DrawList list;
    for (auto _ : state) {
        scene.Build(list);
        surface->Draw(list);
    }
}
BENCHMARK(BM_RopeDrawSoftware)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pc
