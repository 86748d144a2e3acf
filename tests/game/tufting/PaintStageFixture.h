#pragma once

#include <memory>
#include <vector>

#include "common/GameTest.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/PaintSurface.h"
#include "game/tufting/PaintCirclePoint.h"
#include "game/tufting/PaintStageController.h"
#include "game/tufting/TriggerArea.h"

namespace pc::test {

/// A texture whose alpha is 1 where `inside(u, v)` holds and 0 elsewhere.
template <typename Inside>
std::shared_ptr<Texture2D> MaskTexture(int size, Inside inside) {
    auto texture = Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size;
            float v = (y + 0.5f) / size;
            texture->SetPixel(x, y, Color(1, 1, 1, inside(u, v) ? 1.0f : 0.0f));
        }
    }
    texture->Apply();
    return texture;
}

/// The tufting stage on a small rug (64 x 64 texels, 10 x 10 world units at the origin) seen by
/// a camera from above and in front, with the game's own stage builder, a main controller whose
/// stage is Paint, and a level of two areas: the left quarter (u < 0.25) and the right quarter
/// (u > 0.75). The middle of the rug is in no area. The finger aims at the cursor exactly (no
/// upward offset), and frames last a quarter of a second, so four frames are one warm-up.
class PaintStageTest : public GameTest {
protected:
    static constexpr int kTexels = 64;
    static constexpr double kFrame = 0.25;

    void SetUp() override {
        // A touch takes effect at the next frame the test steps.
        framesPerTouch = 0;
        StartSdk();
        ModelManager::Register(std::make_unique<GameDataModel>());
        // A returning player: the scene opens the gallery instead of entering a level.
        ModelManager::GetModel<GameDataModel>()->LevelCount = 1;

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform()->SetPosition({0, 20, -5});
        cameraObject->transform()->LookAt(glm::vec3(0));
        camera = cameraObject->AddComponent<Camera>();
        camera->isMain = true;

        main = GameObject::Create("MainGameController")->AddComponent<MainGameController>();
        RugObjects rug = BuildSmallRug();
        main->paintTexture = rug.paintTexture;
        main->quadPos = rug.quadPos;
        paint = rug.paintTexture.Get();

        GameObject* cursorObject = GameObject::Create("cursor");
        PaintStageRig rig;
        rig.cursor = cursorObject->AddComponent<PaintCirclePoint>();
        cursor = cursorObject->transform();
        // Built inactive, as a scene is, so the controller wakes with its settings in place.
        GameObject* owner = GameObject::Create("paintStageController");
        owner->SetActive(false);
        controller = owner->AddComponent<PaintStageController>();
        controller->touchOffsetY = 0;
        BuildPaintStage(*controller, rug, rig);
        owner->SetActive(true);
        Frames(1);
        main->MoveStage(Stage::Gallery, Stage::Paint);

        level = MakeLevel();
        controller->InitCase(*level);
        controller->InitFillPaintPoints(main->quadPos);
        Frames(1, kFrame);
    }

    RugObjects BuildSmallRug() {
        RugObjects rug;
        Transform* root = GameObject::Create("paintPlaneRoot")->transform();
        rug.paintPlaneRoot = root;
        GameObject* plane = GameObject::Create("paintTexture", root);
        plane->SetActive(false);
        plane->transform()->SetLocalRotation(Euler(90, 0, 0));
        plane->transform()->SetLocalScale({10, 10, 1});
        rug.paintTexture = AddPaintPlane(*plane, kTexels);
        plane->SetActive(true);
        for (glm::vec3 corner : {glm::vec3(-5, 0.1f, 5), glm::vec3(-5, 0.1f, -5),
                                 glm::vec3(5, 0.1f, 5), glm::vec3(5, 0.1f, -5)}) {
            Transform* marker = GameObject::Create("quadPos", root)->transform();
            marker->SetPosition(corner);
            rug.quadPos.push_back(marker);
        }
        return rug;
    }

    static std::shared_ptr<LevelCase> MakeLevel() {
        auto level = std::make_shared<LevelCase>();
        auto left = [](float u, float) { return u < 0.25f; };
        auto right = [](float u, float) { return u > 0.75f; };
        level->allFillMaskTex = {MaskTexture(16, left), MaskTexture(16, right)};
        level->defalutMaskTex =
            MaskTexture(16, [&](float u, float v) { return left(u, v) || right(u, v); });
        level->colorCounterTex = level->defalutMaskTex;
        level->outlineTex = MaskTexture(16, [](float, float) { return false; });
        level->allColorIdx = {0};
        return level;
    }

    /// The screen point over the rug's texture coordinate.
    glm::vec2 ScreenAt(glm::vec2 uv) const {
        glm::vec3 world{10 * (uv.x - 0.5f), 0, 10 * (uv.y - 0.5f)};
        return glm::vec2(camera->WorldToScreenPoint(world));
    }

    /// A finger held at `uv` until the warm-up has completed (the press time, then the warm-up).
    void HoldThroughWarmUp(glm::vec2 uv) {
        Down(ScreenAt(uv));
        Frames(8, kFrame);
        ASSERT_TRUE(controller->progressSlidingCompelete());
    }

    /// The rug texel's alpha at a texture coordinate.
    float AlphaAt(glm::vec2 uv) const {
        return paint->texture()
            ->GetPixel(static_cast<int>(uv.x * kTexels), static_cast<int>(uv.y * kTexels))
            .a;
    }

    /// Texels of the rug with any paint.
    int PaintedTexels() const {
        int painted = 0;
        for (const Color& pixel : paint->texture()->GetPixels()) {
            painted += pixel.a > 0 ? 1 : 0;
        }
        return painted;
    }

    Camera* camera = nullptr;
    MainGameController* main = nullptr;
    PaintStageController* controller = nullptr;
    PaintableTexture* paint = nullptr;
    Transform* cursor = nullptr;
    std::shared_ptr<LevelCase> level;
};

} // namespace pc::test
