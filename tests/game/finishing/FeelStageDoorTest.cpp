/*
 * Plays a level to the exhibit stage and checks the round trip into the feel view and back. Setup
 * moves the rug onto a far display object, switches to the exhibit camera and opens the exhibit
 * panel, recording the open panels as the state to return to. The tests raise CloseRewardPanel to
 * go in and tap Next to come out. They then compare panels, camera, parent and pose with what was
 * recorded, while the main stage stays at Exhibit throughout.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/GrassEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"
#include "game/finishing/FeelStageController.h"
#include "game/finishing/FeelStagePanel.h"
#include "game/flow/VcamController.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/WidgetBuild.h"

namespace pc::test {
namespace {

constexpr int kExhibitVcam = 8;

/// A level played to the exhibit stage (a disc tufted, the knife's end standing in for the cut,
/// the stage moved on from the grass cut), shown as the exhibit stage shows it: the rug on a
/// display object far from its own place, the exhibit camera, the exhibit's panel open beside
/// the grass panel. `GetParam()`: whether the player strokes the
/// rug.
class FeelStageDoorTest : public GameSceneFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StartSdk();
        ASSERT_NO_FATAL_FAILURE(LoadGameScene());
        ASSERT_NO_FATAL_FAILURE(PlayToGrassCut());
        ASSERT_TRUE(main->MoveStage(Stage::GrassCut, Stage::Exhibit));

        display = GameObject::Create("display")->transform();
        display->SetPosition({0, 6, 40});
        rug = main->paintPlaneRoot.Get();
        // The local pose is set right after the reparenting, so the rug ends up at display height
        // 6 plus 0.2, far from the origin where the feel view is expected to put it.
        rug->SetParent(display, false);
        rug->SetLocalPosition({0, 0.2f, 0});
        rug->SetLocalRotation(Euler(-90, 0, 0));
        VcamController::Instance()->SwitchCamera(kExhibitVcam, BlendStyle::Cut, 0.1f);
        UIManager::Instance().OpenUI(PanelName::ExhibitStagePanel);
        Frames(10);
        // The order counts too: the way back has to reproduce this exact list, not just the same
        // set of panels.
        exhibitPanels = UIManager::Instance().OpenPanelNames();
        ASSERT_EQ(exhibitPanels, (std::vector<std::string>{"GrassStagePanel", "GameSettingPanel",
                                                           "MoneyCountPanel", "ExhibitStagePanel",
                                                           "GameProgressPanel"}));
        feel = FeelStageController::Instance();
    }

    Transform* display = nullptr;
    Transform* rug = nullptr;
    std::vector<std::string> exhibitPanels;
    FeelStageController* feel = nullptr;
};

TEST_P(FeelStageDoorTest, TheRugIsFeltInTheFeelViewAndNextReturnsToTheExhibitViewAsItWas) {
    // World pose, taken while the rug hangs on the display. It is compared again after the return,
    // when the parent must be the display as well.
    const glm::vec3 rugPosition = rug->position();
    const glm::quat rugRotation = rug->rotation();
    // The length of the stage log shows a stage that was left and entered again, which a look at
    // the current stage alone would miss.
    const size_t stagesBefore = main->stageChanges().size();

    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    Frames(20);
    EXPECT_TRUE(feel->isOnFeelStage);
    EXPECT_EQ(UIManager::Instance().OpenPanelNames(),
              (std::vector<std::string>{"MoneyCountPanel", "FeelStagePanel"}));
    auto* panel =
        static_cast<FeelStagePanel*>(UIManager::Instance().LoadUIBase(PanelName::FeelStagePanel));
    EXPECT_TRUE(OnScreen(panel->btn_Next));
    EXPECT_EQ(LiveVcam(), FeelStageController::kFeelVcam);
    EXPECT_NEAR(glm::length(rug->position()), 0, 1e-4f) << "back where it was shaved";
    // The rug's up axis points at the floor here, since the pile is on the side opposite to it.
    EXPECT_NEAR(rug->up().y, -1, 1e-4f) << "pile up";
    EXPECT_TRUE(feel->table->gameObject()->activeInHierarchy());

    // The stroke runs from x = 540 to 730 in steps of 10 pixels. The checks after it are the same
    // in both runs, so stroking must not alter what Next restores.
    if (GetParam()) {
        Down({540, 900});
        for (int step = 0; step < 20; ++step) {
            Move({540 + step * 10.0f, 900});
        }
        EXPECT_GT(main->mr_grass->material()->GetVector(GrassEffect::kEffectPoint).w, 0);
        Lift();
    }
    Tap("FeelStagePanel/btn_Next");
    Frames(20);
    EXPECT_FALSE(feel->isOnFeelStage);
    EXPECT_EQ(UIManager::Instance().OpenPanelNames(), exhibitPanels);
    EXPECT_EQ(LiveVcam(), kExhibitVcam);
    EXPECT_EQ(rug->parent(), display);
    EXPECT_NEAR(glm::distance(rug->position(), rugPosition), 0, 1e-4f);
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(rug->rotation(), rugRotation), 1, 1e-4f);
    EXPECT_FALSE(feel->table->gameObject()->activeInHierarchy());
    EXPECT_FALSE(feel->feelPEPoint->gameObject()->activeInHierarchy());
    EXPECT_EQ(main->curStage(), Stage::Exhibit);
    EXPECT_EQ(main->stageChanges().size(), stagesBefore) << "no stage entered or left";

    // The way back in stays open.
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    Frames(1);
    EXPECT_EQ(LiveVcam(), FeelStageController::kFeelVcam);
}

// Runs the test once without and once with the stroke.
INSTANTIATE_TEST_SUITE_P(StrokedOrNot, FeelStageDoorTest, ::testing::Bool());

// The exhibit's button may close the exhibit panel before it raises the way in: the way back
// opens it all the same.
TEST_F(FeelStageDoorTest, TheExhibitPanelComesBackAlsoWhenItsButtonClosedIt) {
    // This test is a plain TEST_F on a parameterised fixture, so it has no parameter and must not
    // call GetParam(). The panel is closed before the way in is raised, yet the list recorded in
    // SetUp, with the panel open, is still the one expected at the end.
    UIManager::Instance().CloseNormalUI(PanelName::ExhibitStagePanel);
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    Frames(20);
    Tap("FeelStagePanel/btn_Next");
    Frames(20);
    EXPECT_EQ(UIManager::Instance().OpenPanelNames(), exhibitPanels);
    EXPECT_TRUE(OnScreen(GameObject::Find("ExhibitStagePanel/btn_feel")));
}

} // namespace
} // namespace pc::test
