/*
 * Checks how renderers share or own a material, when version counters move, and how global shader
 * values and sprites behave. The renderer tests put one material on two renderers, ask one of them
 * for its own copy and look at what the other still sees. The version tests compare a counter
 * before and after a write, because a write that changes nothing must leave it still. Call order
 * matters in the renderer tests: asking for an own material also changes what that renderer then
 * reports as shared.
 */
#include "engine/render/Material.h"
#include "common/EngineTest.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace pc::test {
namespace {

class RendererMaterialTest : public EngineTest {
protected:
    // The members below are built before this body runs, and before GoogleTest calls SetUp, so the
    // engine base must be able to create objects once it is constructed.
    RendererMaterialTest() {
        shared->SetMainTexture(texture);
        first->SetMaterial(shared);
        second->SetMaterial(shared);
    }

    std::shared_ptr<Texture2D> texture = Texture2D::Create(2, 2);
    std::shared_ptr<Material> shared = Material::Create("Grass");
    MeshRenderer* first = GameObject::Create("first")->AddComponent<MeshRenderer>();
    MeshRenderer* second = GameObject::Create("second")->AddComponent<MeshRenderer>();
};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    const std::shared_ptr<Material> own = first->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->shaderName(), "Grass");
    EXPECT_EQ(own->mainTexture(), texture) << "the copy starts with the shared values";

    own->SetTexture("_NoGrassTex", texture);
    own->SetFloat("_UseShadowCast", 0.0f);
    EXPECT_FALSE(shared->HasProperty("_NoGrassTex"));
    EXPECT_FALSE(shared->HasProperty("_UseShadowCast"));

    // The copy is made on the first call and then takes the renderer's material slot. Copying
    // again on a later call would lose the values set on the first copy.
    EXPECT_EQ(first->material(), own) << "a second call returns the same instance";
    EXPECT_EQ(first->sharedMaterial(), own);
    EXPECT_EQ(second->sharedMaterial(), shared);
}

TEST_F(RendererMaterialTest, SettingAMaterialDropsTheOwnCopy) {
    std::shared_ptr<Material> own = first->material();
    auto other = Material::Create("Rope");
    first->SetMaterial(other);
    // Read before material() is called again, since that call puts a fresh copy of the new
    // material in the slot.
    EXPECT_EQ(first->sharedMaterial(), other);
    EXPECT_EQ(first->material()->shaderName(), "Rope");
    EXPECT_NE(first->material(), other);
}

TEST_F(EngineTest, RendererWithoutMaterialMakesADefaultOneOnDemand) {
    auto* renderer = GameObject::Create("ring")->AddComponent<SpriteRenderer>();
    // Has to come first: the material() call below fills the slot, and the default it makes needs
    // no further copy, so both getters then agree.
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    ASSERT_NE(renderer->material(), nullptr);
    EXPECT_EQ(renderer->material()->shaderName(), "");
    EXPECT_EQ(renderer->material(), renderer->sharedMaterial());
}

TEST(Material, VersionMovesOnlyOnRealChanges) {
    Material material("Wipe");
    uint64_t version = material.version();
    // Reports whether the version moved since the previous call and takes the new value as the
    // base, so each expectation covers just the writes between two calls.
    auto changed = [&] {
        bool moved = material.version() != version;
        version = material.version();
        return moved;
    };

    // Zero is also what a missing float reads as, yet the version must move, because the property
    // now exists.
    material.SetFloat("_NearClip", 0.0f);
    EXPECT_TRUE(changed()) << "a new property";
    material.SetFloat("_NearClip", 0.0f);
    EXPECT_FALSE(changed()) << "the same value";
    material.SetFloat("_NearClip", 0.5f);
    EXPECT_TRUE(changed());
    material.SetColor(Color(1, 0, 0, 1));
    EXPECT_TRUE(changed());
    material.SetMainTexture(nullptr);
    EXPECT_TRUE(changed()) << "a null texture is still a property";
    material.EnableKeyword("USE_SC");
    EXPECT_TRUE(changed());
    material.EnableKeyword("USE_SC");
    EXPECT_FALSE(changed());
    material.DisableKeyword("OTHER");
    EXPECT_FALSE(changed());
    material.DisableKeyword("USE_SC");
    EXPECT_TRUE(changed());
}

TEST(Material, KeywordsAndPropertiesReadBack) {
    Material material("Grass");
    EXPECT_EQ(material.color(), Color::white()) << "main colour before it is set";
    // Missing values read as zero or clear instead of failing; the main colour above is the
    // exception and reads white.
    EXPECT_EQ(material.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(material.GetColor("_Missing"), Color::clear());

    material.EnableKeyword("USE_SC");
    material.EnableKeyword("FOG");
    EXPECT_TRUE(material.IsKeywordEnabled("USE_SC"));
    EXPECT_FALSE(material.IsKeywordEnabled("use_sc"));
    // The set is ordered, so the result does not depend on the order of enabling.
    EXPECT_EQ(material.enabledKeywords(), (std::set<std::string, std::less<>>{"FOG", "USE_SC"}));

    material.SetColor("_Tint", Color::black());
    EXPECT_TRUE(material.HasProperty("_Tint"));
    EXPECT_EQ(material.GetFloat("_Tint"), 0.0f) << "each kind has its own names";
}

TEST_F(EngineTest, GlobalShaderValuesBelongToTheRunningEngine) {
    uint64_t version = Shader::globalVersion();
    auto effect = RenderTexture::Create(4, 4);
    Shader::SetGlobalTexture("_GlobalEffectRT", effect->texture());
    Shader::SetGlobalFloat("_HasRT", 1.0f);
    Shader::SetGlobalVector("_Position", {1, 2, 3, 0});
    EXPECT_EQ(Shader::GetGlobalTexture("_GlobalEffectRT"), effect->texture());
    EXPECT_EQ(Shader::GetGlobalFloat("_HasRT"), 1.0f);
    EXPECT_EQ(Shader::GetGlobalVector("_Position"), glm::vec4(1, 2, 3, 0));
    // Three writes of new values move the counter by one each. The check is relative to the
    // starting version, so it assumes nothing about the counter's first value.
    EXPECT_EQ(Shader::globalVersion(), version + 3);

    Shader::SetGlobalVector("_Position", {1, 2, 3, 0});
    EXPECT_EQ(Shader::globalVersion(), version + 3);
}

TEST_F(EngineTest, SpriteMeasuresItsRectangleInWorldUnits) {
    auto outline = Texture2D::Create(256, 128, TextureFormat::RGBA32, "outline");
    // With 256 pixels to a world unit, 256 x 128 pixels measure 1 x 0.5 units.
    auto sprite = Sprite::Create(outline, Rect(0, 0, 256, 128), {0.5f, 0.5f}, 256.0f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(sprite->texture(), outline);

    // The rectangle would end at x = 200 + 100 = 300, past the width of 256, so no sprite is made
    // and an error is logged.
    EXPECT_EQ(Sprite::Create(outline, Rect(200, 0, 100, 10)), nullptr);
    EXPECT_TRUE(Log::Contains("not inside the 256 x 128 texture 'outline'", LogLevel::Error));
    EXPECT_EQ(Sprite::Create(nullptr, Rect()), nullptr);
    // The size is pixels divided by the last argument, so zero has to be refused.
    EXPECT_EQ(Sprite::Create(outline, Rect(0, 0, 1, 1), {0, 0}, 0.0f), nullptr);
    EXPECT_NE(Sprite::Create(Texture2D::Create(0, 3), Rect(0, 0, 0, 3), {0, 0}), nullptr)
        << "an empty rectangle of an empty texture is allowed";
}

} // namespace
} // namespace pc::test
