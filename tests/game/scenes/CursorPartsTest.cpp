#include "game/scenes/CursorParts.h"

#include <cstdlib>
#include <fstream>

#include "common/GameTest.h"
#include "engine/anim/Animator.h"
#include "engine/image/Png.h"
#include "engine/math/Rotation.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SplineMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/tufting/PaintCirclePoint.h"
#include "game/tufting/RopeController.h"

namespace pc::test {
namespace {

/// The cursor over a white rug, seen by the tufting camera, drawn on the software renderer at
/// half the logical size. Set PILECRAFT_CURSOR_PNG to a file name to keep the picture.
class CursorPartsTest : public GameTest {
protected:
    static constexpr int kScale = 1;

    void SetUp() override {
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        GameObject::DontDestroyOnLoad(camera->gameObject());
        camera->transform()->SetPosition({0, 22, -5.5f});
        camera->transform()->LookAt(glm::vec3(0, 0, -0.6f));
        auto* rug = GameObject::Create("rug")->AddComponent<MeshRenderer>();
        rug->transform()->SetLocalRotation(Euler(90, 0, 0));
        rug->transform()->SetLocalScale({10, 10, 1});
        auto cloth = Material::Create(std::string(WorldRenderer::kOpaqueShader));
        cloth->SetColor(Color::FromBytes(252, 249, 242));
        rug->SetMaterial(cloth);
        GameObject::DontDestroyOnLoad(rug->gameObject());
        // Built the way the game scene builds it: inside a scene's construction batch.
        SceneManager::RegisterScene("CursorScene",
                                    [this](Scene&) { parts = BuildCursor(nullptr); });
        SceneManager::LoadSceneAsync("CursorScene");
        Frames(2);
    }

    Image Draw() {
        DrawList list;
        world.Render(*camera, list);
        auto surface = RenderSurface::Software(1080 / kScale, 1920 / kScale);
        EXPECT_NE(surface, nullptr);
        surface->Draw(list);
        Image image = surface->ReadPixels();
        if (const char* path = std::getenv("PILECRAFT_CURSOR_PNG")) {
            std::vector<uint8_t> png = Png::Encode(image);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
        return image;
    }

    /// The colour drawn where a world point appears.
    Color At(const Image& image, const glm::vec3& world) const {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(screen.x) / kScale;
        int y = (1920 - static_cast<int>(screen.y)) / kScale;
        const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }

    static bool IsRug(const Color& c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.9f; }

    glm::vec3 CursorAt() const { return parts.cursor->transform()->position(); }

    Camera* camera = nullptr;
    CursorObjects parts;
    WorldRenderer world;
};

// At the design's default radius of 1.2 the dot is the stamp's own size: 2.4 units across.
TEST_F(CursorPartsTest, DotShowsTheStampSizeOnTheRug) {
    ASSERT_TRUE(parts.cursor && parts.gun && parts.gunAnim && parts.rope);
    parts.cursor->CenterCircleScale(1.2f / 0.2f);
    SpriteRenderer* dot = parts.cursor->sp_center.Get();
    ASSERT_NE(dot->sprite(), nullptr) << "generated content";
    // The dot is drawn across half its sprite.
    float across = dot->sprite()->size().x * 0.5f * dot->transform()->lossyScale().x;
    EXPECT_NEAR(across, 2.4f, 0.01f);
    EXPECT_NEAR(glm::dot(dot->transform()->forward(), glm::vec3(0, 1, 0)), -1, 1e-5f)
        << "lying flat";
    EXPECT_GT(dot->transform()->position().y, CursorAt().y) << "above the paint";
}

// The gun's needle is at the tuft point wherever the cursor goes, and the rope's end is where
// the yarn enters the gun, following it.
TEST_F(CursorPartsTest, GunAndRopeFollowTheCursor) {
    SplineMesh* spline = parts.rope->spline.Get();
    ASSERT_NE(spline, nullptr);
    EXPECT_GE(spline->nodeCount(), 10);
    Transform* inlet = parts.rope->ropeFollow.Get();
    EXPECT_TRUE(inlet->IsChildOf(parts.gun.Get()));
    EXPECT_NEAR(glm::distance(spline->nodePosition(9), inlet->position()), 0, 1e-4f);

    parts.cursor->transform()->SetPosition({-4, 0.01f, 4});
    Frames(1);
    EXPECT_NEAR(glm::distance(spline->nodePosition(9), inlet->position()), 0, 1e-4f);
    glm::vec3 tip = parts.gun->TransformPoint({-1.25f, 0.064f, 0});
    EXPECT_LT(glm::distance(glm::vec2(tip.x, tip.z), glm::vec2(-4, 4)), 0.01f);
    EXPECT_GT(inlet->position().x, -4) << "the body runs right";
    EXPECT_LT(inlet->position().z, 4) << "and toward the player";
    EXPECT_GT(inlet->position().y, 0.3f) << "raised toward the camera";
}

TEST_F(CursorPartsTest, GunTuftsWhilePainting) {
    EXPECT_EQ(parts.gunAnim->GetCurrentStateName(), "Idle");
    parts.gunAnim->SetBool("Painting", true);
    Frames(1);
    EXPECT_EQ(parts.gunAnim->GetCurrentStateName(), "Tufting");
    parts.gunAnim->SetBool("Painting", false);
    Frames(1);
    EXPECT_EQ(parts.gunAnim->GetCurrentStateName(), "Idle");
}

// Over the white rug: the dot tinted with the yarn colour, the ring filled clockwise from 12
// o'clock as far as the warm-up has gone, and the rope in the yarn colour, shaded darker than it.
TEST_F(CursorPartsTest, CursorAndRopeShowOverTheWhiteRug) {
    const Color yarn = Color::FromBytes(220, 60, 70);
    parts.cursor->SetColor(yarn);
    parts.rope->SetColor(yarn);
    parts.cursor->FrameCircleScale(0);
    parts.cursor->SetProgressRatioValue(0.5f);
    Image image = Draw();
    glm::vec3 at = CursorAt();

    // The dot is a see-through tint of the yarn: between the yarn and the white rug.
    Color dot = At(image, at + glm::vec3(-0.6f, 0, 0.3f));
    EXPECT_GT(dot.g, yarn.g + 0.1f);
    EXPECT_LT(dot.g, 0.9f);
    EXPECT_GT(dot.r, dot.g + 0.1f);

    const float ring = 1.7f;
    Color filled = At(image, at + glm::vec3(ring * 0.707f, 0, ring * 0.707f));
    Color empty = At(image, at + glm::vec3(-ring * 0.707f, 0, ring * 0.707f));
    EXPECT_FALSE(IsRug(filled)) << "half past: one o'clock shows";
    EXPECT_TRUE(IsRug(empty)) << "ten o'clock does not yet";
    parts.cursor->SetProgressRatioValue(1);
    EXPECT_FALSE(IsRug(At(Draw(), at + glm::vec3(-ring * 0.707f, 0, ring * 0.707f))));

    SplineMesh* spline = parts.rope->spline.Get();
    Color rope = At(image, spline->nodePosition(5));
    EXPECT_FALSE(IsRug(rope));
    EXPECT_LE(rope.r, yarn.r + 0.1f);
    EXPECT_LT(rope.g, 0.4f);
}

// The stage wakes its cursor from a timeline, after that frame's Starts and before it is drawn:
// the ring shows nothing in that first picture (the gun lies toward five o'clock).
TEST_F(CursorPartsTest, RingIsEmptyInTheFrameTheCursorWakes) {
    parts.cursor->gameObject()->SetActive(false);
    GameObject* stage = GameObject::Create("stage");
    stage->SetActive(false);
    CursorObjects woken = BuildCursor(stage->transform());
    stage->SetActive(true);
    glm::vec3 at = woken.cursor->transform()->position();
    Image image = Draw();
    const float ring = 1.7f;
    for (glm::vec3 clock :
         {glm::vec3(0.707f, 0, 0.707f), glm::vec3(1, 0, 0), glm::vec3(0.26f, 0, 0.97f)}) {
        EXPECT_TRUE(IsRug(At(image, at + ring * clock))) << clock.x << "," << clock.z;
    }
}

} // namespace
} // namespace pc::test
