#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/GrassEffect.h"
#include "engine/render/ShaderEffects.h"
#include "engine/render/TuftedEffect.h"
#include "engine/runtime/Engine.h"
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

// One frame's recompose after the painter laid a line of range(0) stamps of range(2) texels
// radius, at range(1) degrees to the rug's x axis; the line itself is not timed. One stamp is
// the line that starts where it ends. 26 texels is the brush stage's brush on the game's rug,
// 120 the paint stage's point decal.
void BM_PileEffectAfterLine(benchmark::State& state) {
    TuftedRug rug;
    const int stamps = static_cast<int>(state.range(0));
    const float angle = glm::radians(static_cast<float>(state.range(1)));
    const float radius = static_cast<float>(state.range(2));
    DecalPainter* painter = GameObject::Create("brush")->AddComponent<DecalPainter>();
    // The rug is the unit quad: a texel is 1 / kSize of a world unit.
    painter->radius = radius / kSize;
    painter->color = Color::FromBytes(200, 40, 90);
    // A little under (stamps - 1) of the painter's spacings (a quarter radius), so it lays
    // exactly that many stamps.
    const float length = 0.98f * static_cast<float>(stamps - 1) * radius / 4;
    const glm::vec2 along = glm::vec2(std::cos(angle), std::sin(angle)) * length;
    const glm::quat facing(1, 0, 0, 0);
    auto world = [](glm::vec2 texel) {
        return glm::vec3(texel / static_cast<float>(kSize) - glm::vec2(0.5f), 0);
    };
    int64_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Centred near the middle, so every stamp lands whole.
        glm::vec2 start = glm::vec2(TuftedRug::Centre(i++) % 100 + 462) - along / 2.0f;
        painter->HandleHitLine(false, 0, 1, 0, world(start), world(start + along), facing);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rug.effects.TextureFor(rug.material));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PileEffectAfterLine)
    ->ArgNames({"stamps", "degrees", "radius"})
    ->Args({1, 0, 26})
    ->Args({20, 0, 26})
    ->Args({20, 45, 26})
    ->Args({1, 0, 120})
    ->Args({20, 0, 120})
    ->Args({20, 45, 120})
    ->Unit(benchmark::kMicrosecond);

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

// One frame of the feel stage: the stroking point moved by range(0) texels along the rug, with
// the game's radius (1.1 of the rug's 10 units), over the 1024 x 1024 shaved pile; the pile
// recomposes the texels around the point's old and new places.
void BM_GrassStrokeFrame(benchmark::State& state) {
    Log::SetEcho(false);
    auto pile = Texture2D::Create(kSize, kSize);
    pile->Fill(Color::FromBytes(200, 40, 90, 255));
    pile->Apply();
    auto mask = Texture2D::Create(1, 1);
    mask->Fill(Color::white());
    mask->Apply();
    auto material = Material::Create(std::string(GrassEffect::kShaderName));
    material->SetMainTexture(pile);
    material->SetTexture(GrassEffect::kMaskTexture, mask);
    material->SetVector(GrassEffect::kEffectDirection, {1, 0, 0, 0});
    ShaderEffects effects;
    effects.TextureFor(material);
    const float step = static_cast<float>(state.range(0)) / kSize;
    float u = 0.3f;
    for (auto _ : state) {
        u = u > 0.7f ? 0.3f : u + step;
        material->SetVector(GrassEffect::kEffectPoint, {u, 0.5f, 0.11f, 1});
        benchmark::DoNotOptimize(effects.TextureFor(material));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GrassStrokeFrame)->ArgName("texels")->Arg(4)->Arg(24)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pc
