#include "engine/render/WorldRenderer.h"
#include "common/EngineTest.h"
#include "engine/render/Camera.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace pc::test {
namespace {

class WorldRendererTest : public EngineTest {
protected:
    WorldRendererTest() {
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->transform()->SetPosition({0, 0, -10});
    }

    MeshRenderer* MakeQuad(const std::string& name, const glm::vec3& position,
                           const Color& color = Color::white()) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* mesh = object->AddComponent<MeshRenderer>();
        auto material = Material::Create("Unlit");
        material->SetColor(color);
        mesh->SetMaterial(material);
        return mesh;
    }

    DrawList Render() {
        DrawList list;
        renderer.Render(*camera, list);
        return list;
    }

    static const DrawTriangles& Triangles(const DrawList& list, size_t index) {
        return std::get<DrawTriangles>(list.items.at(index));
    }

    /// The vertex carrying that texture coordinate.
    static const DrawVertex* VertexAt(const DrawTriangles& triangles, glm::vec2 uv) {
        for (const DrawVertex& v : triangles.vertices) {
            if (glm::distance(v.uv, uv) < 1e-5f) {
                return &v;
            }
        }
        return nullptr;
    }

    static void ExpectAt(const DrawVertex* vertex, glm::vec2 screen) {
        ASSERT_NE(vertex, nullptr);
        EXPECT_NEAR(vertex->position.x, screen.x, 0.05f);
        EXPECT_NEAR(vertex->position.y, screen.y, 0.05f);
    }

    Camera* camera = nullptr;
    WorldRenderer renderer;
};

// A tilted, scaled quad: its texture corners land where the camera puts its world corners, and
// it is drawn as a 16 x 16 grid (289 shared vertices, 512 triangles).
TEST_F(WorldRendererTest, QuadCornersLandWhereTheCameraProjectsThem) {
    MeshRenderer* quad = MakeQuad("quad", {1, 0.5f, 2});
    quad->transform()->SetEulerAngles({40, 25, 0});
    quad->transform()->SetLocalScale({3, 2, 1});
    DrawList list = Render();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawTriangles& triangles = Triangles(list, 0);

    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec3 local[4] = {
        {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        glm::vec3 world = quad->transform()->TransformPoint(local[i]);
        ExpectAt(VertexAt(triangles, uvs[i]), glm::vec2(camera->WorldToScreenPoint(world)));
    }
    EXPECT_EQ(triangles.vertices.size(), 17u * 17u);
    EXPECT_EQ(triangles.indices.size(), 16u * 16u * 2u * 3u);
    EXPECT_TRUE(triangles.blend);
}

// A quad parallel to the screen has no perspective across it: one cell (two triangles) draws it
// exactly, its corners where the camera projects them, so a renderer can copy it as a rectangle.
// Turned the least bit out of that plane, it is a grid again.
TEST_F(WorldRendererTest, QuadFacingTheCameraIsOneCell) {
    struct Case {
        float yaw;
        size_t vertices;
    };
    for (const Case& c : {Case{0, 4}, Case{180, 4}, Case{2, 17 * 17}}) {
        SCOPED_TRACE(c.yaw);
        MeshRenderer* quad = MakeQuad("facing", {1.5f, -0.5f, 4});
        quad->transform()->SetEulerAngles({0, c.yaw, 0});
        quad->transform()->SetLocalScale({3, 2, 1});
        DrawList list = Render();
        ASSERT_EQ(list.items.size(), 1u);
        const DrawTriangles& triangles = Triangles(list, 0);
        EXPECT_EQ(triangles.vertices.size(), c.vertices);
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const glm::vec3 local[4] = {
            {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        for (int i = 0; i < 4; ++i) {
            glm::vec3 world = quad->transform()->TransformPoint(local[i]);
            ExpectAt(VertexAt(triangles, uvs[i]), glm::vec2(camera->WorldToScreenPoint(world)));
        }
        quad->gameObject()->SetActive(false);
    }
}

// A floor quad reaching behind the camera: what is drawn stops at the near plane, so no vertex
// falls below the near plane's image of the floor, and the lowest sits on it.
TEST_F(WorldRendererTest, TrianglesCrossingTheNearPlaneAreClippedThere) {
    camera->transform()->SetPosition({0, 0, 0});
    MeshRenderer* floor = MakeQuad("floor", {0, -0.05f, 0});
    floor->transform()->SetEulerAngles({90, 0, 0});
    floor->transform()->SetLocalScale({4, 20, 1});
    DrawList list = Render();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawTriangles& triangles = Triangles(list, 0);
    ASSERT_FALSE(triangles.indices.empty());

    float nearY = camera->WorldToScreenPoint({0, -0.05f, camera->lens.nearClipPlane}).y;
    float lowest = std::numeric_limits<float>::max();
    for (int index : triangles.indices) {
        const DrawVertex& v = triangles.vertices.at(index);
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        lowest = std::min(lowest, v.position.y);
    }
    EXPECT_NEAR(lowest, nearY, 0.5f);
}

TEST_F(WorldRendererTest, QuadsBehindTheCameraOrOffScreenAreDropped) {
    MakeQuad("behind", {0, 0, -20});
    MakeQuad("far left", {-40, 0, 0});
    MakeQuad("below", {0, -40, 0});
    EXPECT_TRUE(Render().items.empty());
}

// Back to front: the sorting order first, then the farther one.
TEST_F(WorldRendererTest, ItemsComeBackToFront) {
    MakeQuad("near", {0, 0, 0}, Color(1, 0, 0));
    MakeQuad("far", {0, 0, 5}, Color(0, 1, 0));
    MakeQuad("overlay", {0, 0, 10}, Color(0, 0, 1))->SetSortingOrder(1);
    DrawList list = Render();
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(Triangles(list, 0).vertices[0].color, Color(0, 1, 0));
    EXPECT_EQ(Triangles(list, 1).vertices[0].color, Color(1, 0, 0));
    EXPECT_EQ(Triangles(list, 2).vertices[0].color, Color(0, 0, 1));
}

TEST_F(WorldRendererTest, InactiveObjectsAndDisabledRenderersDrawNothing) {
    MakeQuad("hidden", {0, 0, 0})->gameObject()->SetActive(false);
    MakeQuad("disabled", {0, 0, 0})->SetEnabled(false);
    EXPECT_TRUE(Render().items.empty());
}

// A 200 x 100 pixel sprite at 100 pixels per unit with its pivot at the bottom-left covers
// (0, 0) to (2, 1) around its object; flipped it covers (-2, 0) to (0, 1), mirrored.
TEST_F(WorldRendererTest, SpritesFollowTheirRectPivotAndFlip) {
    auto texture = Texture2D::Create(400, 100);
    auto sprite = Sprite::Create(texture, Rect(200, 0, 200, 100), {0, 0}, 100);
    auto* renderer = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(Color(1, 0.5f, 0.25f));
    auto screen = [&](float x, float y) {
        return glm::vec2(camera->WorldToScreenPoint({x, y, 0}));
    };

    DrawList list = Render();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawTriangles& upright = Triangles(list, 0);
    EXPECT_EQ(upright.texture, texture);
    ExpectAt(VertexAt(upright, {0.5f, 0}), screen(0, 0));
    ExpectAt(VertexAt(upright, {1, 1}), screen(2, 1));
    EXPECT_EQ(upright.vertices[0].color, Color(1, 0.5f, 0.25f));

    renderer->SetFlipX(true);
    list = Render();
    const DrawTriangles& flipped = Triangles(list, 0);
    ExpectAt(VertexAt(flipped, {0.5f, 0}), screen(0, 0));
    ExpectAt(VertexAt(flipped, {1, 1}), screen(-2, 1));
}

// A casting sprite is drawn after its shadow: the same picture in translucent black, moved
// down and to the right on screen by a share of its height. One-sided casting shows only from
// the front.
TEST_F(WorldRendererTest, ACastingSpriteLaysItsShadowBelowAndRightOfItself) {
    auto texture = Texture2D::Create(100, 100);
    auto* renderer = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Sprite::Create(texture, Rect(0, 0, 100, 100), {0.5f, 0.5f}, 100));
    ASSERT_EQ(Render().items.size(), 1u) << "no shadow unless asked";

    renderer->SetShadowCasting(ShadowCasting::TwoSided);
    DrawList list = Render();
    ASSERT_EQ(list.items.size(), 2u);
    const DrawTriangles& shadow = Triangles(list, 0);
    const DrawTriangles& sprite = Triangles(list, 1);
    EXPECT_EQ(shadow.texture, texture);
    EXPECT_EQ(shadow.vertices[0].color, Color(0, 0, 0, WorldRenderer::kShadowAlpha));
    EXPECT_EQ(sprite.vertices[0].color, Color::white());
    glm::vec2 spriteCorner = VertexAt(sprite, {0, 0})->position;
    glm::vec2 shadowCorner = VertexAt(shadow, {0, 0})->position;
    float spriteHeight = VertexAt(sprite, {0, 1})->position.y - spriteCorner.y;
    EXPECT_NEAR(shadowCorner.x - spriteCorner.x, spriteHeight * WorldRenderer::kShadowOffset, 0.5f);
    EXPECT_NEAR(shadowCorner.y - spriteCorner.y, -spriteHeight * WorldRenderer::kShadowOffset,
                0.5f);

    renderer->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Render().items.size(), 2u) << "two-sided: the back casts too";
    renderer->SetShadowCasting(ShadowCasting::On);
    EXPECT_EQ(Render().items.size(), 1u) << "one-sided: not from the back";
    renderer->transform()->SetEulerAngles({0, 0, 0});
    EXPECT_EQ(Render().items.size(), 2u);
}

TEST_F(WorldRendererTest, ParticlesAreCameraFacingSquares) {
    GameObject* object = GameObject::Create("vfx");
    object->SetActive(false);
    auto* effect = object->AddComponent<ParticleSystem>();
    effect->settings.playOnAwake = false;
    object->SetActive(true);
    effect->settings.emissionRate = 0;
    effect->settings.burstCount = 5;
    effect->settings.startSpeed = 0;
    effect->settings.startSize = 2;
    effect->Play();
    DrawList list = Render();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawTriangles& particles = Triangles(list, 0);
    EXPECT_EQ(particles.indices.size(), 5u * 6u);
    // Side length on screen: 2 world units at depth 10.
    float expected =
        camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({-1, 0, 0}).x;
    EXPECT_NEAR(particles.vertices[1].position.x - particles.vertices[0].position.x, expected,
                0.05f);
}

} // namespace
} // namespace pc::test
