#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/math/Rotation.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace pc {
namespace {

constexpr int kSize = 1024;

/// The rug: a 1024 x 1024 paintable lying flat, 10 x 10 world units, with one enabled mask
/// that lets paint through the left three quarters and half strength on the rest.
struct Rug {
    Rug() {
        Log::SetEcho(false);
        GameObject* object = GameObject::Create("rug");
        object->transform()->SetLocalScale({10, 10, 1});
        object->transform()->SetEulerAngles({90, 0, 0});
        paintable = object->AddComponent<PaintableTexture>();
        auto maskTexture = Texture2D::Create(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                maskTexture->SetPixel(x, y, Color(1, 1, 1, x < kSize * 3 / 4 ? 1.0f : 0.5f));
            }
        }
        maskTexture->Apply();
        mask = GameObject::Create("area")->AddComponent<PaintMask>();
        mask->target = paintable;
        mask->SetTexture(maskTexture);
    }

    /// A change counter over the rug, built over its present texels.
    ChangeCounter* AddCounter() const {
        ChangeCounter* counter = GameObject::Create("counter")->AddComponent<ChangeCounter>();
        counter->paintable = paintable;
        counter->Rebuild();
        return counter;
    }

    /// Stamp centres that walk over the rug, so no stamp lands on the same texels twice in a row.
    static glm::ivec2 Centre(int64_t i) {
        return {static_cast<int>(100 + i * 37 % 800), static_cast<int>(100 + i * 91 % 800)};
    }

    Engine engine;
    PaintableTexture* paintable = nullptr;
    PaintMask* mask = nullptr;
};

const StampInk kYarn{200, 40, 90, 1.0f, BlendMode::AlphaBlend};

void BM_StampMasked(benchmark::State& state) {
    Rug rug;
    float radius = static_cast<float>(state.range(0));
    const DecalCoverage& coverage = rug.engine.paint().coverage().Round(radius, radius, 0.5f);
    int64_t i = 0;
    for (auto _ : state) {
        rug.paintable->Stamp(coverage, Rug::Centre(i++), kYarn);
    }
    state.SetItemsProcessed(state.iterations());
}
// 92: the razor's head (0.9 of the rug's 10 units over 1024 texels).
BENCHMARK(BM_StampMasked)->Arg(8)->Arg(32)->Arg(92)->Arg(96);

// One fixed step of the razor: a white stamp into the 1024 x 1024 grass layer (no paint mask)
// with its change counter, masked by the tufted rug, brought up to date over the stamp. Compare
// with BM_StampMasked of the same radius.
void BM_GrassCutStep(benchmark::State& state) {
    Rug rug;
    rug.mask->SetEnabled(false);
    ChangeCounter* counter = rug.AddCounter();
    auto tufted = Texture2D::Create(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            tufted->SetPixel(x, y, Color(1, 1, 1, (x / 64 + y / 64) % 3 == 0 ? 0.0f : 1.0f));
        }
    }
    tufted->Apply();
    counter->SetMaskTexture(tufted);
    counter->Rebuild();
    float radius = static_cast<float>(state.range(0));
    const DecalCoverage& coverage = rug.engine.paint().coverage().Round(radius, radius, 0.75f);
    const StampInk shave{255, 255, 255, 1.0f, BlendMode::AlphaBlend};
    int64_t i = 0;
    for (auto _ : state) {
        rug.paintable->Stamp(coverage, Rug::Centre(i++), shave);
        benchmark::DoNotOptimize(ChangeCounter::TotalRatio());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GrassCutStep)->Arg(8)->Arg(32)->Arg(92)->Arg(96);

// The whole path a game painter takes: world point to each paintable's texels, then the stamp.
void BM_HandleHitPoint(benchmark::State& state) {
    Rug rug;
    DecalPainter* painter = GameObject::Create("gun")->AddComponent<DecalPainter>();
    painter->radius = static_cast<float>(state.range(0)) * 10.0f / kSize;
    painter->color = Color::FromBytes(200, 40, 90);
    glm::quat down = LookRotation({0, -1, 0}, {0, 0, 1});
    int64_t i = 0;
    for (auto _ : state) {
        glm::ivec2 texel = Rug::Centre(i++);
        glm::vec3 world(texel.x * 10.0f / kSize - 5, 0, texel.y * 10.0f / kSize - 5);
        benchmark::DoNotOptimize(painter->HandleHitPoint(false, 0, 1, 0, world, down));
    }
}
BENCHMARK(BM_HandleHitPoint)->Arg(32);

// The counter's share of one stamp: bringing it up to date over the stamped rectangle.
void BM_CounterAfterStamp(benchmark::State& state) {
    Rug rug;
    ChangeCounter* counter = rug.AddCounter();
    float radius = static_cast<float>(state.range(0));
    const DecalCoverage& coverage = rug.engine.paint().coverage().Round(radius, radius, 0.5f);
    glm::ivec2 centre(500, 500);
    rug.paintable->Stamp(coverage, centre, kYarn);
    PixelRect stamped = StampBounds(coverage, centre, kSize, kSize);
    for (auto _ : state) {
        counter->UpdateOver(stamped);
    }
    benchmark::DoNotOptimize(counter->changedCount());
}
BENCHMARK(BM_CounterAfterStamp)->Arg(32);

void BM_CounterRecount(benchmark::State& state) {
    Rug rug;
    ChangeCounter* counter = rug.AddCounter();
    for (int i = 0; i < 200; ++i) {
        rug.paintable->Stamp(rug.engine.paint().coverage().Round(32, 32, 0.5f), Rug::Centre(i),
                             kYarn);
    }
    for (auto _ : state) {
        counter->Recount();
    }
    benchmark::DoNotOptimize(counter->changedCount());
}
BENCHMARK(BM_CounterRecount)->Unit(benchmark::kMicrosecond);

/// A stroke: 60 stamps of radius 24 texels, 8 texels apart, as one second of tufting lays down.
void Stroke(Rug& rug, int64_t round) {
    const DecalCoverage& coverage = rug.engine.paint().coverage().Round(24, 24, 0.5f);
    glm::ivec2 start(100 + static_cast<int>(round * 53 % 300),
                     100 + static_cast<int>(round * 29 % 400));
    for (int i = 0; i < 60; ++i) {
        rug.paintable->Stamp(coverage, start + glm::ivec2(i * 8, i * 3), kYarn);
    }
}

// An undo state keeps copies of the tiles a stroke touches, made at each tile's first write;
// the time is the store and the stroke together (compare BM_StrokeWithoutStates).
void BM_StoreState(benchmark::State& state) {
    Rug rug;
    rug.paintable->stateLimit = 10;
    int64_t round = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        rug.engine.paint().StoreAllStates();
        Stroke(rug, round++);
        bytes = rug.paintable->newestStateBytes();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["fullCopyBytes"] = static_cast<double>(kSize) * kSize * 4;
}
BENCHMARK(BM_StoreState)->Unit(benchmark::kMicrosecond);

void BM_StrokeWithoutStates(benchmark::State& state) {
    Rug rug;
    int64_t round = 0;
    for (auto _ : state) {
        Stroke(rug, round++);
    }
}
BENCHMARK(BM_StrokeWithoutStates)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pc
