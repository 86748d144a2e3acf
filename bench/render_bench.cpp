#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace pc {
namespace {

// A stamp of single-pixel writes into a rug-sized texture; each write widens the dirty
// rectangle in constant time.
void BM_SetPixelStamp(benchmark::State& state) {
    Texture2D texture(1024, 1024);
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                texture.SetPixel(500 + x, 500 + y, Color(1, 0, 0, 1));
            }
        }
        texture.Apply();
        benchmark::DoNotOptimize(texture.ConsumeDirtyRect());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_SetPixelStamp)->Arg(8)->Arg(64);

// Mask look-ups of a fill grid: one bilinear sample per point.
void BM_GetPixelBilinear(benchmark::State& state) {
    Texture2D mask(512, 512, TextureFormat::Alpha8);
    float u = 0.0f;
    for (auto _ : state) {
        u = u > 1.0f ? 0.0f : u + 0.001f;
        benchmark::DoNotOptimize(mask.GetPixelBilinear(u, 1.0f - u));
    }
}
BENCHMARK(BM_GetPixelBilinear);

// Reading a whole render target back, as the end of tufting and the photograph do.
void BM_ReadPixelsWhole(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const int side = static_cast<int>(state.range(0));
    RenderTexture::SetActive(RenderTexture::Create(side, side));
    Texture2D texture(side, side);
    for (auto _ : state) {
        texture.ReadPixels(Rect(0, 0, side, side), 0, 0);
        texture.Apply();
    }
    state.SetBytesProcessed(state.iterations() * side * side * 4);
}
BENCHMARK(BM_ReadPixelsWhole)->Arg(512)->Arg(1024);

// One frame of an effect holding its full cap of live particles.
void BM_ParticleFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* object = GameObject::Create("vfx");
    object->SetActive(false);
    auto* effect = object->AddComponent<ParticleSystem>();
    effect->settings.maxParticles = static_cast<int>(state.range(0));
    effect->settings.burstCount = effect->settings.maxParticles;
    effect->settings.lifetime = 1e9f;
    effect->settings.gravity = {0, -9.81f, 0};
    object->SetActive(true);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleFrame)->Arg(1000);

} // namespace
} // namespace pc
