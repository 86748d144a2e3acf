#include "engine/render/ProgressRingEffect.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "common/EngineTest.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace pc::test {
namespace {

// Even, so the centre falls between pixels 3 and 4 and no pixel centre lies on the vertical or
// horizontal cuts used by the sector cases.
constexpr int kSide = 8;
const Color kInk = Color::FromBytes(200, 40, 90, 255);

std::shared_ptr<Texture2D> Ring() {
    auto texture = Texture2D::Create(kSide, kSide);
    texture->Fill(kInk);
    texture->Apply();
    return texture;
}

/// The pixels that should show, by their place around the centre (x right, y up, from the
/// texture's bottom-left pixel).
struct Sector {
    const char* name;
    float angle;
    std::function<bool(int x, int y)> shown;
};

// GoogleTest finds this by its name and namespace and prints the case's name on failure; the
// struct holds a std::function, which has no readable form.
void PrintTo(const Sector& sector, std::ostream* out) {
    *out << sector.name;
}

bool Right(int x, int) {
    return x >= kSide / 2;
}
bool Top(int, int y) {
    return y >= kSide / 2;
}

class ProgressRingSectorTest : public ::testing::TestWithParam<Sector> {};

// The sector runs clockwise from 12 o'clock around the texture's centre.
TEST_P(ProgressRingSectorTest, ShowsTheSectorOfTheAngle) {
    const Sector& sector = GetParam();
    auto material = Material::Create(std::string(ProgressRingEffect::kShaderName));
    material->SetMainTexture(Ring());
    material->SetFloat(ProgressRingEffect::kAngle, sector.angle);
    ShaderEffects effects;
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    ASSERT_NE(shown, nullptr);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The colour stays the ink even where the pixel is cut; just alpha changes.
            Color expected = kInk;
            expected.a = sector.shown(x, y) ? 1.0f : 0.0f;
            EXPECT_EQ(shown->GetPixel(x, y), expected) << x << ", " << y;
        }
    }
}

// The sweeps in between are 90, 180 and 270 degrees. Angles outside -180 to 180 must act like the
// nearest end, not wrap around.
INSTANTIATE_TEST_SUITE_P(
    Angles, ProgressRingSectorTest,
    ::testing::Values(Sector{"empty", -180, [](int, int) { return false; }},
                      Sector{"below empty", -400, [](int, int) { return false; }},
                      Sector{"quarter", -90, [](int x, int y) { return Right(x, y) && Top(x, y); }},
                      Sector{"half", 0, Right},
                      Sector{"three quarters", 90,
                             [](int x, int y) { return Right(x, y) || !Top(x, y); }},
                      Sector{"full", 180, [](int, int) { return true; }},
                      Sector{"beyond full", 500, [](int, int) { return true; }}),
    [](const auto& info) {
        // Test names may not contain spaces, so "below empty" becomes "below_empty".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Recomposed (its version moves) only when the angle or the texture changes.
TEST(ProgressRingEffectTest, RecomposesOnlyWhenTheAngleOrTextureChanges) {
    auto ring = Ring();
    auto material = Material::Create(std::string(ProgressRingEffect::kShaderName));
    material->SetMainTexture(ring);
    material->SetFloat(ProgressRingEffect::kAngle, 0);
    ShaderEffects effects;
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    uint64_t version = shown->version();
    material->SetColor(Color(1, 0, 0));
    EXPECT_EQ(effects.TextureFor(material)->version(), version) << "colour is not an input";

    material->SetFloat(ProgressRingEffect::kAngle, 45);
    EXPECT_GT(effects.TextureFor(material)->version(), version);
    // The effect recomposes into the same texture, so the pointer taken at the start also sees the
    // new version and pixels.
    version = shown->version();

    ring->SetPixel(0, 0, Color::white());
    ring->Apply();
    EXPECT_GT(effects.TextureFor(material)->version(), version);
    // At angle 45 the sector ends 225 degrees clockwise from the top, exactly through this pixel's
    // centre, so a pixel on the closing edge counts as cut.
    EXPECT_EQ(shown->GetPixel(0, 0).a, 0.0f) << "left half still cut";
    version = shown->version();

    // Same size and pixels but another texture object: identity alone is enough to recompose.
    material->SetMainTexture(Ring());
    EXPECT_GT(effects.TextureFor(material)->version(), version);
}

// A sprite whose renderer's material is on the ring shader shows its own texture, cut.
class ProgressRingSpriteTest : public EngineTest {};

// The material carries no main texture, so the renderer has to supply the sprite's. The angle is
// set after SetMaterial, because material() hands out the renderer's own copy and a later
// SetMaterial would drop it.
TEST_F(ProgressRingSpriteTest, SpriteRendererShowsItsSpriteCut) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    auto ring = Ring();
    auto* sprite = GameObject::Create("ring")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(ring, Rect(0, 0, kSide, kSide)));
    sprite->SetMaterial(Material::Create(std::string(ProgressRingEffect::kShaderName)));
    sprite->material()->SetFloat(ProgressRingEffect::kAngle, 0);
    WorldRenderer renderer;
    DrawList list;
    renderer.Render(*camera, list);
    ASSERT_EQ(list.items.size(), 1u);
    const auto& drawn = std::get<DrawTriangles>(list.items[0]);
    ASSERT_NE(drawn.texture, nullptr);
    EXPECT_NE(drawn.texture, ring);
    // Angle 0 keeps the right half: x = 1 is cut, x = 6 keeps its ink.
    EXPECT_EQ(drawn.texture->GetPixel(1, 4).a, 0.0f);
    EXPECT_EQ(drawn.texture->GetPixel(6, 4), kInk);
    EXPECT_EQ(sprite->sharedMaterial()->mainTexture(), nullptr) << "the material is left alone";
}

} // namespace
} // namespace pc::test
