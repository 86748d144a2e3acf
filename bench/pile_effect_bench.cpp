#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/ShaderEffects.h"
#include "engine/render/TuftedEffect.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace pc {
namespace {

constexpr int kSize = 1024;
/// A tufting stamp's radius in texels on the game's rug.
constexpr float kStampRadius = 120;

/// The rug's paint plane as the game shows it: a 1024 x 1024 paintable through a tufted
/// material, composed once.
struct TuftedRug {
    TuftedRug() {
        Log::SetEcho(false);
        paintable = GameObject::Create("rug")->AddComponent<PaintableTexture>();
        material = Material::Create(std::string(TuftedEffect::kShaderName));
        material->SetMainTexture(paintable->texture());
        effects.TextureFor(material);
    }

    /// Stamp centres that walk over the rug.
    static glm::ivec2 Centre(int64_t i) {
        return {static_cast<int>(130 + i * 37 % 760), static_cast<int>(130 + i * 91 % 760)};
    }

    Engine engine;
    PaintableTexture* paintable = nullptr;
    std::shared_ptr<Material> material;
    ShaderEffects effects;
};

// One frame's recompose after one stamp; the stamp itself is not timed.
void BM_TuftedAfterOneStamp(benchmark::State& state) {
    TuftedRug rug;
    const DecalCoverage& coverage =
        rug.engine.paint().coverage().Round(kStampRadius, kStampRadius, 0.5f);
    const StampInk yarn{200, 40, 90, 1.0f, BlendMode::AlphaBlend};
    int64_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rug.paintable->Stamp(coverage, TuftedRug::Centre(i++), yarn);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rug.effects.TextureFor(rug.material));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TuftedAfterOneStamp)->Unit(benchmark::kMicrosecond);

// The whole 1024 x 1024 output, as on first use: each round shows another texture.
void BM_TuftedWhole(benchmark::State& state) {
    TuftedRug rug;
    std::shared_ptr<Texture2D> textures[] = {Texture2D::Create(kSize, kSize),
                                             Texture2D::Create(kSize, kSize)};
    for (const auto& texture : textures) {
        texture->Fill(Color::FromBytes(200, 40, 90, 255));
        texture->Apply();
    }
    int64_t i = 0;
    for (auto _ : state) {
        rug.material->SetMainTexture(textures[i++ % 2]);
        benchmark::DoNotOptimize(rug.effects.TextureFor(rug.material));
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_TuftedWhole)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pc
