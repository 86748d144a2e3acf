/*
 * Drives two rig scenes with injected keys and touches and checks the outcome in the world and in
 * the rug's paint texture. The tufting rigs' tests cast rays down onto the paint plane to turn
 * world positions into texture coordinates, which they compare with the knife's route or use to
 * read painted pixels. The free camera rig's test tells a still finger from a drag.
 */
#include <gtest/gtest.h>

#include "common/GameTest.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentRecords.h"
#include "game/rigs/CutTest.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/TuftingRigsScene.h"

namespace pc::test {
namespace {

/// The rigs' scene over the generated content.
class TuftingRigsSceneTest : public GameTest {
protected:
    void SetUp() override {
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine.resources());
        SceneManager::RegisterScene(kTuftingRigsSceneName, BuildTuftingRigsScene);
        SceneManager::LoadSceneAsync(kTuftingRigsSceneName);
        Frames(2);
    }

    // The key stays down for the given number of 1/60 s steps and is released after the last one,
    // so the release is first seen by whatever step follows.
    static void HoldKey(KeyCode key, int frames) {
        Input::InjectKey(key, true);
        for (int i = 0; i < frames; ++i) {
            Engine::Current().Step(1.0 / 60.0);
        }
        Input::InjectKey(key, false);
    }

    /// The rug's paint texture coordinate straight below a world point.
    static std::optional<glm::vec2> RugPointBelow(const glm::vec3& world) {
        // The ray starts 5 units above the point and is 20 long, so it reaches 15 below it. The
        // layer mask keeps the knife, the brush or other objects in between from being hit instead
        // of the rug.
        std::optional<RaycastHit> hit = Physics::Raycast(
            Ray(world + glm::vec3(0, 5, 0), {0, -1, 0}), 20, LayerMask::Of({kPaintPlaneLayer}));
        if (!hit) {
            return std::nullopt;
        }
        return hit->textureCoord;
    }
};

TEST_F(TuftingRigsSceneTest, TheKnifeRunsRoundLevelOnesRouteOnTheRug) {
    GameObject* rigObject = GameObject::Find("CutTest");
    ASSERT_NE(rigObject, nullptr);
    auto* rig = rigObject->GetComponent<CutTest>();
    ASSERT_NE(rig->texture2D, nullptr);
    HoldKey(KeyCode::A, 1);
    // The size is asserted first because front() and back() need a path that is not empty.
    ASSERT_GT(rig->pixelPath.size(), 4u);
    glm::ivec2 start = rig->pixelPath.front();
    glm::ivec2 end = rig->pixelPath.back();
    // A sum of 1 means the ends are direct neighbours, as (3,4) and (3,5) give 0 + 1. The route
    // therefore closes without repeating its first point, which would give 0, and without a
    // diagonal gap, which would give 2.
    EXPECT_EQ(std::abs(start.x - end.x) + std::abs(start.y - end.y), 1);

    glm::vec3 routeStart = rig->player->position();
    for (int second = 0; second < 3; ++second) {
        // Each pass runs 40 frames, two thirds of a second, and the knife carries on from where
        // the last pass left it, so three different places on the route are sampled.
        HoldKey(KeyCode::C, 40);
        glm::vec3 knife = rig->player->position();
        EXPECT_NE(knife, routeStart);
        std::optional<glm::vec2> below = RugPointBelow(knife);
        ASSERT_TRUE(below.has_value()) << knife.x << "," << knife.z;
        // The route maps pixel corners onto the rug square, so the rug's texture coordinate
        // under the knife is its position over the rug's side.
        EXPECT_NEAR(below->x, knife.x / rig->length, 1e-3f);
        EXPECT_NEAR(below->y, knife.z / rig->length, 1e-3f);
    }
}

TEST_F(TuftingRigsSceneTest, DraggingPaintsTheRugUnderTheBrush) {
    GameObject* paintObject = GameObject::Find("paintTexture");
    ASSERT_NE(paintObject, nullptr);
    auto* paint = paintObject->GetComponent<PaintableTexture>();
    Transform* brush = GameObject::Find("brushPoint")->transform();
    glm::vec3 from = brush->position();

    // The finger moves 20 pixels to the right, which the check below expects to carry the brush 2
    // units, or 0.1 units a pixel.
    Down({540, 960});
    Move({560, 960});
    Up();

    glm::vec3 to = brush->position();
    EXPECT_NEAR(to.x - from.x, 2, 1e-4f);
    // The midpoint is included because a stroke stamped only at its two ends would leave a gap
    // there.
    for (const glm::vec3& world : {from, (from + to) / 2.0f, to}) {
        std::optional<glm::vec2> uv = RugPointBelow(world);
        ASSERT_TRUE(uv.has_value());
        // Texture coordinates run from 0 to 1 and are scaled to a pixel index: 0.25 on a texture
        // 1024 wide reads column 256.
        int x = static_cast<int>(uv->x * static_cast<float>(paint->width));
        int y = static_cast<int>(uv->y * static_cast<float>(paint->height));
        EXPECT_GT(paint->texture()->GetPixel(x, y).a, 0.5f) << world.x << "," << world.z;
    }
}

} // namespace
} // namespace pc::test

namespace pc::test {
namespace {

// This scene is built without setting a content folder or records, but the SDK is started before
// it loads.
class FreeCameraRigSceneTest : public GameTest {
protected:
    void SetUp() override {
        StartSdk();
        SceneManager::RegisterScene(kFreeCameraRigSceneName, BuildFreeCameraRigScene);
        SceneManager::LoadSceneAsync(kFreeCameraRigSceneName);
        Frames(2);
    }
};

TEST_F(FreeCameraRigSceneTest, AFingerHeldStillPaintsAndADragPansTheCamera) {
    auto* paint = GameObject::Find("paintTexture")->GetComponent<PaintableTexture>();
    Transform* camera = GameObject::Find("Main Camera")->transform();

    Down({540, 960});
    // No move is injected during these 29 frames, just under half a second, so the paint can only
    // come from holding still.
    Frames(29);
    Lift();
    EXPECT_GT(paint->texture()->GetPixel(512, 512).a, 0.5f);

    // Read after the first touch has ended, so that only the drag counts towards the camera's
    // movement.
    glm::vec3 before = camera->position();
    Down({540, 960});
    Move({700, 960});
    Frames(1);
    Lift();
    // Dragging 160 pixels to the right must lower the camera's x by more than half a unit.
    EXPECT_LT(camera->position().x, before.x - 0.5f);
}

} // namespace
} // namespace pc::test
