#include <array>

#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/WipeImage.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/flow/ColorCase.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/flow/VcamController.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PanelTemplates.h"
#include "game/tufting/ColorButton.h"
#include "game/tufting/PaintStageController.h"
#include "game/tufting/PaintStagePanel.h"
#include "game/tufting/RopeController.h"

namespace pc::test {
namespace {

/// The game scene as the program builds it, over the generated content, at a first start.
class GameSceneFlowTest : public GameSceneFixture {
protected:
    void SetUp() override {
        StartSdk();
        ASSERT_NO_FATAL_FAILURE(LoadGameScene());
    }

    VirtualCamera* Vcam(int index) { return VcamController::Instance()->allVcams[index].Get(); }
    bool IsLive(int index) { return Vcam(index)->priority() == 11; }
};

TEST_F(GameSceneFlowTest, TuftingEndTurnsTheRugOverAndStartsTheKnifeCutAfterFiveSeconds) {
    EXPECT_EQ(main->curLevelId, 1);
    EXPECT_NE(main->mainCamera(), nullptr);
    RunUntil(Stage::Paint, 1.5);
    EXPECT_TRUE(IsLive(1));

    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    double endedAt = engine.time().time;
    EXPECT_EQ(main->curStage(), Stage::Transition);
    EXPECT_FALSE(main->paintStageBase->activeSelf());
    EXPECT_NE(main->mr_grass->sharedMaterial()->GetTexture("_NoGrassTex"), nullptr);

    Frames(300); // 5.0 s
    EXPECT_EQ(main->curStage(), Stage::Transition);
    EXPECT_TRUE(IsLive(2));
    Frames(9);
    EXPECT_EQ(main->curStage(), Stage::KnifeCut);
    EXPECT_NEAR(main->stageChanges().back().time - endedAt, 5.1, 0.02);
    EXPECT_TRUE(main->knifeCutBase->activeSelf());
    EXPECT_LT(Angle(main->paintPlaneRoot->localRotation(), AngleAxis(180, {0, 0, 1})), 0.5f);
    EXPECT_LT(Angle(main->falldownRoot->localRotation(), AngleAxis(60, {-1, 0, 0})), 0.5f);
}

// Two seconds after tufting ends a wipe closes over the screen, holds, and opens on the rug as
// it starts to turn over; outside that it is nowhere on screen.
TEST_F(GameSceneFlowTest, TheStageWipeClosesOverTheScreenAndOpensOnTheTurningRug) {
    RunUntil(Stage::Paint, 1.5);
    ASSERT_TRUE(main->stageCut);
    GameObject* wipe = main->stageCut->gameObject();
    auto* material = wipe->GetComponent<WipeImage>()->material.get();
    EXPECT_FALSE(OnScreen(wipe));

    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    Frames(110); // 1.83 s
    EXPECT_FALSE(OnScreen(wipe));
    Frames(45); // 2.58 s: closed
    EXPECT_TRUE(OnScreen(wipe));
    EXPECT_EQ(material->GetFloat(WipeImage::kNearClip), 0);
    Frames(45); // 3.33 s: opening on the turn-over
    EXPECT_TRUE(OnScreen(wipe));
    EXPECT_GT(material->GetFloat(WipeImage::kNearClip), 0.2f);
    EXPECT_LT(material->GetFloat(WipeImage::kNearClip), 0.8f);
    Frames(30); // 3.83 s
    EXPECT_FALSE(OnScreen(wipe));
    EXPECT_TRUE(wipe->activeInHierarchy());
}

/// Where a texture coordinate of the rug's paint plane (u along local +x, v along +y) shows on
/// the logical screen through the live camera.
glm::vec2 RugOnScreen(const MainGameController& main, glm::vec2 uv) {
    glm::vec4 local(uv.x - 0.5f, uv.y - 0.5f, 0, 1);
    glm::vec3 world(main.PaintTexture()->transform()->localToWorldMatrix() * local);
    return glm::vec2(main.mainCamera()->WorldToScreenPoint(world));
}

/// The screen box of one drawn world item.
Rect ScreenBox(const DrawTriangles& item) {
    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (const DrawVertex& vertex : item.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Turned over about the axis running up the screen, the rug shows the knife its back: the mirror
// image of its front, right way up. What stands beside it (the fallen frame, the knife) is seen
// at an angle, never edge-on as a line across the screen, and leaves the rug in view.
TEST_F(GameSceneFlowTest, TheKnifeSeesTheTurnedRugAsTheMirrorImageOfItsFrontRightWayUp) {
    RunUntil(Stage::Paint, 1.5);
    auto corners = [this] {
        return std::array{RugOnScreen(*main, {0, 0}), RugOnScreen(*main, {1, 0}),
                          RugOnScreen(*main, {1, 1}), RugOnScreen(*main, {0, 1})};
    };
    auto front = corners();
    EXPECT_LT(front[0].x, front[1].x) << "the front reads left to right";
    EXPECT_LT(front[0].y, front[3].y) << "and bottom to top";

    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    RunUntil(Stage::KnifeCut, 5.5);
    Frames(2);
    auto back = corners();
    EXPECT_GT(back[0].x, back[1].x) << "u runs right to left: mirrored";
    EXPECT_GT(back[3].x, back[2].x);
    EXPECT_LT(back[0].y, back[3].y) << "v still runs bottom to top: right way up";
    EXPECT_LT(back[1].y, back[2].y);
    for (glm::vec2 corner : back) {
        EXPECT_TRUE(corner.x > 0 && corner.x < 1080 && corner.y > 0 && corner.y < 1920)
            << "the whole rug is in view: " << corner.x << "," << corner.y;
    }

    DrawList list;
    WorldRenderer world;
    world.Render(*main->mainCamera(), list);
    ASSERT_FALSE(list.items.empty());
    for (const DrawItem& item : list.items) {
        Rect box = ScreenBox(std::get<DrawTriangles>(item));
        EXPECT_GT(std::min(box.width, box.height), 20.0f)
            << "a world item drawn as a line: " << box.x << "," << box.y << " " << box.width
            << " x " << box.height;
    }
    auto surface = RenderSurface::Software(1080, 1920);
    ASSERT_NE(surface, nullptr);
    surface->Draw(list);
    Image image = surface->ReadPixels();
    // Inside each corner of the rug the cloth shows, not the frame.
    glm::vec2 centre = RugOnScreen(*main, {0.5f, 0.5f});
    for (glm::vec2 corner : back) {
        glm::vec2 at = glm::mix(corner, centre, 0.1f);
        const uint8_t* p =
            image.rgba.data() + (static_cast<size_t>(1920 - static_cast<int>(at.y)) * image.width +
                                 static_cast<size_t>(at.x)) *
                                    4;
        EXPECT_TRUE(p[0] > 240 && p[1] > 240 && p[2] > 230)
            << "cloth at " << at.x << "," << at.y << ": " << int(p[0]) << " " << int(p[1]) << " "
            << int(p[2]);
    }
}

// The panel announces its first swatch before the stage's objects wake; the controller must
// already be listening, so the first stroke tufts the colour the panel shows as selected.
TEST_F(GameSceneFlowTest, TheFirstStrokeTuftsTheSwatchThePanelShowsSelected) {
    RunUntil(Stage::Paint, 1.5);
    auto palette = ResourcesManager::Load<ColorCase>("ColorCase/ColorCase1");
    ASSERT_NE(palette, nullptr);
    auto* panel = dynamic_cast<PaintStagePanel*>(
        UIManager::Instance().LoadUIBase(PanelName::PaintStagePanel));
    ASSERT_NE(panel, nullptr);
    ColorButton* selected = panel->curColorButtonSelect.Get();
    ASSERT_EQ(selected, panel->colorBtns[0].Get());
    Color swatch = palette->colors[static_cast<size_t>(main->CurCase()->allColorIdx[0])];

    PaintStageController* controller = main->paintStageController.Get();
    EXPECT_EQ(controller->pointDecal->color, swatch);
    EXPECT_EQ(controller->fillDecal->color, swatch);
    EXPECT_EQ(controller->rope->mat->color(), swatch);
    EXPECT_EQ(selected->img_color->color(), swatch);
}

// A level drawn with its outline starts the rug as that drawing, and its areas take over the
// slots: level 3's rug shows its outline's ink before any stroke.
TEST_F(GameSceneFlowTest, ALevelWithItsOutlineOnStartsTheRugAsTheDrawing) {
    RunUntil(Stage::Paint, 1.5);
    auto level = ResourcesManager::Load<LevelCase>(LevelCase::PathOf(3));
    ASSERT_TRUE(level && level->outline_On);
    main->EnterLevalCase(3);
    Frames(1);

    const Texture2D& paint = *main->PaintTexture()->texture();
    const Texture2D& outline = *level->outlineTex;
    int inked = 0;
    int matching = 0;
    for (int y = 0; y < outline.height(); y += 4) {
        for (int x = 0; x < outline.width(); x += 4) {
            if (outline.GetPixel(x, y).a > 0.5f) {
                ++inked;
                float u = (x + 0.5f) / outline.width();
                float v = (y + 0.5f) / outline.height();
                matching += paint.GetPixelBilinear(u, v).a > 0.3f ? 1 : 0;
            }
        }
    }
    ASSERT_GT(inked, 100);
    EXPECT_GT(matching, inked * 9 / 10);
    PaintStageController* controller = main->paintStageController.Get();
    EXPECT_EQ(controller->allActiveMask().size(), level->allFillMaskTex.size());
}

TEST_F(GameSceneFlowTest, KnifeCutEndBlendsToTheGrassCameraThenStartsShaving) {
    RunUntil(Stage::Paint, 1.5);
    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    RunUntil(Stage::KnifeCut, 5.5);

    EventCenter::Instance().Invoke(MyEventType::OnKnifeCutEnd);
    EXPECT_FALSE(main->knifeCutBase->activeSelf());
    EXPECT_TRUE(IsLive(3));
    Frames(27);
    EXPECT_EQ(main->curStage(), Stage::KnifeCut);
    RunUntil(Stage::GrassCut, 0.2);
    EXPECT_TRUE(main->grassStageBase->activeSelf());
}

} // namespace
} // namespace pc::test
