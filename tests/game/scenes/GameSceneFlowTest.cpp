#include "common/GameStateReset.h"
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiImage.h"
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
#include "game/scenes/GameScenes.h"
#include "game/scenes/PanelTemplates.h"
#include "game/tufting/ColorButton.h"
#include "game/tufting/PaintStageController.h"
#include "game/tufting/PaintStagePanel.h"
#include "game/tufting/RopeController.h"
#include "sdk/SdkFixture.h"

namespace pc::test {
namespace {

/// The game scene as the program builds it, over the generated content, at a first start.
class GameSceneFlowTest : public SdkTest {
protected:
    void SetUp() override {
        ResetGameState();
        StartSdk();
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine.resources());
        RegisterPanelTemplates(engine.templates());
        ModelManager::Register(std::make_unique<GameDataModel>());
        SceneManager::RegisterScene(kGameSceneName, BuildGameScene);
        SceneManager::LoadSceneAsync(kGameSceneName);
        Frames(2);
        main = MainGameController::Instance();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        EventCenter::Instance().Clear();
        SceneSwitchInfo::Instance().Clear();
        ResourcesManager::RemoveObject();
        SdkTest::TearDown();
        ModelManager::ResetForTests();
        PlayerPrefs::Close();
    }

    void RunUntil(Stage stage, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && main->curStage() != stage;
             ++frame) {
            Frames(1);
        }
        ASSERT_EQ(main->curStage(), stage);
    }

    VirtualCamera* Vcam(int index) { return VcamController::Instance()->allVcams[index].Get(); }
    bool IsLive(int index) { return Vcam(index)->priority() == 11; }

    MainGameController* main = nullptr;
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
