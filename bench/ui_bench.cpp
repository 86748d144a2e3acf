#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace pc {
namespace {

/// A panel of about 40 widgets: a dimmer, a grouped body with a title, a radial progress ring,
/// a bar fill, and a grid of 12 buttons, each an image with a label and an icon.
struct PanelScene {
    PanelScene() {
        Log::SetEcho(false);
        RectTransform* root = RectTransform::Create("UI_Canvas");
        canvas = root->gameObject()->AddComponent<Canvas>();
        RectTransform* dimmer = RectTransform::Create("img_raycastBlock", root);
        dimmer->Stretch();
        dimmer->gameObject()->AddComponent<UiImage>()->SetColor({0, 0, 0, 0.3f});
        RectTransform* body = RectTransform::Create("panelBase", root);
        body->Stretch(60);
        body->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        body->gameObject()->AddComponent<UiImage>();
        RectTransform* title = RectTransform::Create("txt_title", body);
        title->Place({0.5f, 1}, {0, -80}, {800, 100});
        title->gameObject()->AddComponent<Text>()->SetText("Level 12");
        RectTransform* ring = RectTransform::Create("img_ring", body);
        ring->Place({0.5f, 1}, {0, -300}, {240, 240});
        UiImage* fill = ring->gameObject()->AddComponent<UiImage>();
        fill->SetType(UiImage::Type::Filled);
        fill->SetFillAmount(0.63f);
        RectTransform* bar = RectTransform::Create("img_bar", body);
        bar->Place({0.5f, 1}, {0, -480}, {800, 40});
        UiImage* barFill = bar->gameObject()->AddComponent<UiImage>();
        barFill->SetType(UiImage::Type::Filled);
        barFill->SetFillMethod(FillMethod::Horizontal);
        barFill->SetFillAmount(0.4f);
        for (int i = 0; i < 12; ++i) {
            RectTransform* cell = RectTransform::Create("btn_item", body);
            cell->Place({0, 0}, {120 + 260.0f * (i % 4), 200 + 260.0f * (i / 4)}, {220, 220});
            cell->gameObject()->AddComponent<UiImage>();
            cell->gameObject()->AddComponent<Button>();
            RectTransform* icon = RectTransform::Create("img_icon", cell);
            icon->Stretch(30);
            icon->gameObject()->AddComponent<UiImage>();
            RectTransform* label = RectTransform::Create("txt_name", cell);
            label->Place({0.5f, 0}, {0, 10}, {200, 40});
            label->gameObject()->AddComponent<Text>()->SetText("Item");
        }
        engine.Step(1.0 / 60);
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

// Filling the draw list of one ~40-widget canvas, as the renderer does once a frame.
void BM_CanvasDraw(benchmark::State& state) {
    PanelScene scene;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        scene.engine.ui().Draw(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_CanvasDraw);

// One touch hit test against the same canvas (the pointer-over question the game asks).
void BM_CanvasRaycast(benchmark::State& state) {
    PanelScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.engine.ui().Raycast({400, 500}));
    }
}
BENCHMARK(BM_CanvasRaycast);

} // namespace
} // namespace pc
