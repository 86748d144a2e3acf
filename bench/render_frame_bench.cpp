#include <cmath>
#include <cstdlib>
#include <fstream>

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/image/Png.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace pc {
namespace {

/// A rug-sized picture: rings of yarn colours over a faint weave.
std::shared_ptr<Texture2D> RugTexture() {
    auto texture = Texture2D::Create(1024, 1024, TextureFormat::RGBA32, "rug");
    std::span<uint8_t> raw = texture->EditRawData({0, 0, 1024, 1024});
    const uint8_t palette[4][3] = {{214, 88, 64}, {242, 196, 90}, {70, 130, 160}, {236, 228, 210}};
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 1024; ++x) {
            int ring = static_cast<int>(std::hypot(x - 512.0, y - 512.0) / 64) % 4;
            int weave = ((x / 8 + y / 8) % 2) * 12;
            uint8_t* p = raw.data() + (static_cast<size_t>(y) * 1024 + x) * 4;
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<uint8_t>(std::max(0, palette[ring][c] - weave));
            }
            p[3] = 255;
        }
    }
    texture->Apply();
    return texture;
}

/// A soft white disc on clear, `side` pixels across.
std::shared_ptr<Texture2D> DiscTexture(int side) {
    auto texture = Texture2D::Create(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float r = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f) / (side / 2.0f);
            texture->SetPixel(x, y, Color(1, 1, 1, Mathf::Clamp01((1 - r) * 4)));
        }
    }
    texture->Apply();
    return texture;
}

/// A frame of the game's kind: a tilted rug with sprites around it, under a panel of ~40 quads,
/// a few texts and a progress image filled halfway (two triangles).
class FrameScene {
public:
    FrameScene() {
        Log::SetEcho(false);
        Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->transform()->SetPosition({0, 7, -8});
        camera->transform()->LookAt(glm::vec3(0, 0, 0.5f));

        auto* rug = GameObject::Create("rug")->AddComponent<MeshRenderer>();
        rug->transform()->SetEulerAngles({90, 20, 0});
        rug->transform()->SetLocalScale({6, 6, 1});
        auto material = Material::Create(std::string(WorldRenderer::kOpaqueShader));
        material->SetMainTexture(RugTexture());
        rug->SetMaterial(material);

        auto sprite = Sprite::Create(DiscTexture(64), Rect(0, 0, 64, 64), {0.5f, 0.5f}, 64);
        for (int i = 0; i < 12; ++i) {
            float angle = static_cast<float>(i) / 12 * 6.2832f;
            auto* renderer = GameObject::Create("ball")->AddComponent<SpriteRenderer>();
            renderer->transform()->SetPosition(
                {4.2f * std::cos(angle), 0.6f, 4.2f * std::sin(angle)});
            renderer->transform()->SetLocalScale(glm::vec3(0.4f + 0.05f * i));
            renderer->transform()->LookAt(camera->transform()->position());
            renderer->SetSprite(sprite);
            renderer->SetColor(Color::Lerp(Color(0.9f, 0.3f, 0.5f), Color(0.3f, 0.7f, 0.9f),
                                           static_cast<float>(i) / 11));
            renderer->SetSortingOrder(1);
        }
        icon_ = DiscTexture(32);
        bar_ = RugTexture();
    }

    /// The frame's draw list: the world through the main camera, then the screen items.
    void Build(DrawList& list) {
        list.Clear();
        world_.Render(*Camera::main(), list);
        AddScreenItems(list);
    }

private:
    static void AddRect(DrawList& list, std::shared_ptr<Texture2D> texture, glm::vec2 min,
                        glm::vec2 max, const Color& color) {
        const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(std::move(texture), corners, color, uvs);
    }

    void AddScreenItems(DrawList& list) {
        AddRect(list, nullptr, {0, 1720}, {1080, 1920}, Color(0.16f, 0.2f, 0.28f, 0.92f));
        list.AddText(
            {"Pilecraft", 84, Color::white(), Rect(40, 1740, 1000, 160), TextAnchor::MiddleLeft});
        list.AddText({"Level 7", 56, Color(1, 0.85f, 0.4f), Rect(40, 1740, 1000, 160),
                      TextAnchor::MiddleRight});
        // A tray of 36 buttons with an icon each: 72 quads.
        AddRect(list, nullptr, {40, 40}, {1040, 560}, Color(1, 1, 1, 0.8f));
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 6; ++column) {
                glm::vec2 min(70 + column * 162, 70 + row * 160);
                Color color = Color::Lerp(Color(0.95f, 0.55f, 0.4f), Color(0.4f, 0.6f, 0.9f),
                                          static_cast<float>(column + row * 6) / 17);
                AddRect(list, nullptr, min, min + glm::vec2(140, 140), color);
                AddRect(list, icon_, min + glm::vec2(30, 30), min + glm::vec2(110, 110),
                        Color(1, 1, 1, 0.9f));
            }
        }
        // The progress image, filled by half: its filled part is two triangles.
        AddRect(list, nullptr, {140, 620}, {940, 690}, Color(0.3f, 0.3f, 0.3f, 0.6f));
        DrawTriangles fill;
        fill.texture = bar_;
        fill.vertices = {{{140, 620}, {0, 0}},
                         {{540, 620}, {0.5f, 0}},
                         {{540, 690}, {0.5f, 1}},
                         {{140, 690}, {0, 1}}};
        fill.indices = {0, 1, 2, 0, 2, 3};
        list.items.emplace_back(std::move(fill));
        list.AddText({"50%", 48, Color::black(), Rect(140, 700, 800, 60), TextAnchor::LowerCenter});
        list.AddText({"Tap and drag to tuft the rug", 44, Color(0.15f, 0.15f, 0.15f),
                      Rect(40, 1560, 1000, 120), TextAnchor::UpperCenter});
    }

    Engine engine_;
    WorldRenderer world_;
    std::shared_ptr<Texture2D> icon_;
    std::shared_ptr<Texture2D> bar_;
};

// One whole frame at 1080 x 1920 on the software renderer: the world pass and the drawing. Set
// PILECRAFT_FRAME_PNG to a file name to also write the frame.
void BM_RenderFrameSoftware(benchmark::State& state) {
    FrameScene scene;
    auto surface = RenderSurface::Software(1080, 1920);
    DrawList list;
    for (auto _ : state) {
        scene.Build(list);
        surface->Draw(list);
    }
    if (const char* path = std::getenv("PILECRAFT_FRAME_PNG")) {
        std::vector<uint8_t> png = Png::Encode(surface->ReadPixels());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
}
BENCHMARK(BM_RenderFrameSoftware)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Building the frame's draw list alone: the world pass (walking the scene, projecting, clipping,
// sorting) and the screen items.
void BM_BuildDrawList(benchmark::State& state) {
    FrameScene scene;
    DrawList list;
    for (auto _ : state) {
        scene.Build(list);
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// Uploading a rug-sized texture after a change: a 64 x 64 dirty rectangle against the whole.
void BM_TextureUpload(benchmark::State& state) {
    auto surface = RenderSurface::Software(64, 64);
    auto texture = Texture2D::Create(1024, 1024);
    surface->textures().Get(texture);
    int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        texture->EditRawData({100, 100, side, side});
        texture->Apply();
        benchmark::DoNotOptimize(surface->textures().Get(texture));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_TextureUpload)->Arg(64)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pc
