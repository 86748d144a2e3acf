#include "engine/render/GrassEffect.h"

#include <gtest/gtest.h>

#include "engine/render/ShaderEffects.h"

namespace pc::test {
namespace {

class GrassEffectTest : public ::testing::Test {
protected:
    GrassEffectTest() {
        pile->Fill(Color::FromBytes(40, 160, 80, 255));
        pile->Apply();
        // The mask as the game makes it: opaque, white where tufted, black elsewhere.
        mask->Fill(Color::black());
        mask->SetPixel(1, 0, Color::white());
        mask->SetPixel(2, 3, Color::white());
        mask->Apply();
        material->SetMainTexture(pile);
        material->SetTexture(GrassEffect::kMaskTexture, mask);
    }

    std::shared_ptr<Texture2D> pile = Texture2D::Create(4, 4);
    std::shared_ptr<Texture2D> mask = Texture2D::Create(4, 4, TextureFormat::RGB24);
    std::shared_ptr<Material> material = Material::Create(std::string(GrassEffect::kShaderName));
    ShaderEffects effects;
};

TEST_F(GrassEffectTest, PileShowsOnlyWhereTheMaskAllows) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    ASSERT_NE(shown, nullptr);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool tufted = (x == 1 && y == 0) || (x == 2 && y == 3);
            Color expected = Color::FromBytes(40, 160, 80, tufted ? 255 : 0);
            EXPECT_EQ(shown->GetPixel(x, y), expected) << x << ", " << y;
        }
    }
}

// The output is recomposed (its version moves) only when an input's version or identity moves.
TEST_F(GrassEffectTest, RecomposesOnlyWhenAnInputChanges) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    uint64_t version = shown->version();
    material->SetFloat("_UseShadowCast", 0);
    EXPECT_EQ(effects.TextureFor(material)->version(), version) << "nothing it reads changed";

    pile->SetPixel(1, 0, Color(1, 0, 0));
    EXPECT_EQ(effects.TextureFor(material)->version(), version) << "written, not applied";
    pile->Apply();
    EXPECT_GT(effects.TextureFor(material)->version(), version);
    EXPECT_EQ(shown->GetPixel(1, 0), Color(1, 0, 0));
    version = shown->version();

    auto cleared = Texture2D::Create(4, 4, TextureFormat::RGB24);
    cleared->Fill(Color::black());
    material->SetTexture(GrassEffect::kMaskTexture, cleared);
    EXPECT_GT(effects.TextureFor(material)->version(), version);
    EXPECT_EQ(shown->GetPixel(1, 0).a, 0.0f);
}

TEST_F(GrassEffectTest, OtherShadersShowTheirMainTexture) {
    auto plain = Material::Create("Unlit");
    plain->SetMainTexture(pile);
    EXPECT_EQ(effects.TextureFor(plain), pile);
    material->SetTexture(GrassEffect::kMaskTexture, nullptr);
    EXPECT_EQ(effects.TextureFor(material), pile) << "no mask: the whole pile";
}

} // namespace
} // namespace pc::test
