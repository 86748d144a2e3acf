/*
 * Tests the feel stage's controller and panel inside the game scene, without playing a level to
 * the exhibit. Setup runs to the tufting stage, where CloseRewardPanel turns the feel stage on but
 * leaves the view alone, so touches can be tried on the rug where it lies. The tests cover placing
 * the rug on a case, the feedback while a finger strokes, and the panel's hint and Next button.
 * Touch, sound and haptics meet in the controller's pressing state, which the tests read directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GrassEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"
#include "game/finishing/FeelStageController.h"
#include "game/finishing/FeelStagePanel.h"
#include "game/flow/FeelStageCase.h"
#include "game/flow/VcamController.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/GameSceneParts.h"
#include "sdk/HapticsService.h"

namespace pc::test {
namespace {

constexpr glm::vec2 kRugCentre{540, 960};

// Counts over the whole log of plays, so callers take the number before an action and compare the
// difference.
int Haptics(HapticKind kind, SdkServices& sdk) {
    int count = 0;
    for (const HapticPlay& play : sdk.haptics().plays()) {
        count += play.kind == kind ? 1 : 0;
    }
    return count;
}

/// The game scene with its feel stage, in the tufting stage, with a sound player for the
/// stroking loop. Touches take one frame of 1/60 s.
class FeelStageTest : public GameSceneFixture {
protected:
    void SetUp() override {
        StartSdk();
        ASSERT_NO_FATAL_FAILURE(LoadGameScene());
        GameObject* sound = GameObject::Create("AudioManager");
        auto* audio = sound->AddComponent<AudioManager>();
        player = sound->AddComponent<AudioSource>();
        audio->sFXPlayer = player;
        // The rug is still in its tufting place from here on, under the main camera, which is what
        // the screen points in these tests rely on.
        RunUntil(Stage::Paint, 1.5);
        feel = FeelStageController::Instance();
        ASSERT_NE(feel, nullptr);
        // Serves as a carrier for a local position, rotation and scale that the controller applies
        // to the rug.
        offset = GameObject::Create("offset")->transform();
    }

    /// The texture coordinate of the rug under a screen point.
    glm::vec2 RugUvAt(glm::vec2 point) {
        Ray ray = main->mainCamera()->ScreenPointToRay(point);
        // The layer mask keeps other colliders from being hit first. A miss fails the test but
        // lets it run on, with (-1, -1) as a coordinate that cannot match a real one.
        auto hit = Physics::Raycast(ray, 1000, LayerMask::Of({kPaintPlaneLayer}));
        EXPECT_TRUE(hit.has_value());
        return hit ? hit->textureCoord : glm::vec2(-1);
    }
    glm::vec4 PileEffectPoint() {
        return main->mr_grass->material()->GetVector(GrassEffect::kEffectPoint);
    }

    FeelStageController* feel = nullptr;
    AudioSource* player = nullptr;
    Transform* offset = nullptr;
};

TEST_F(FeelStageTest, PreparingACaseShowsOnlyItsObjectAndPutsTheRugOnIt) {
    // With two cases in the list already, this one gets index 2. Its position and quarter turn
    // differ from the origin, so a rug placed in world instead of local terms would be noticed.
    auto* extra = GameObject::Create("extraCase")->AddComponent<FeelStageCase>();
    extra->exhibitItem = extra->transform();
    extra->transform()->SetPosition({3, 1, 2});
    extra->transform()->SetRotation(Euler(0, 90, 0));
    feel->allFeelStageCases.push_back(extra);
    GameObject* caseZero = feel->allFeelStageCases[0]->gameObject();
    // Switched off beforehand, so that a controller that activates case 0 would be caught.
    caseZero->SetActive(false);
    GameObject* rugPlace = feel->allFeelStageCases[1]->gameObject();
    Transform* rug = main->paintPlaneRoot.Get();
    offset->SetLocalPosition({0, 0.5f, 0});
    // Half a turn about z points the rug's up axis down, which is why the touch plane's normal is
    // expected along the negated axis below.
    offset->SetLocalRotation(Euler(0, 0, 180));
    offset->SetLocalScale({0.5f, 0.5f, 0.5f});

    feel->InitFeelCaseByExbihitIndex(2, *offset);
    Frames(1);
    EXPECT_TRUE(feel->table->gameObject()->activeSelf());
    EXPECT_FALSE(rugPlace->activeSelf());
    EXPECT_TRUE(extra->gameObject()->activeSelf());
    EXPECT_FALSE(caseZero->activeSelf()) << "case 0 is never touched";
    EXPECT_EQ(rug->parent(), extra->transform());
    EXPECT_EQ(rug->localPosition(), offset->localPosition());
    EXPECT_EQ(rug->localScale(), offset->localScale());
    // The case stands at (3, 1, 2), and its turn about y leaves the vertical offset of 0.5 as it
    // is, so the rug comes to rest at (3, 1.5, 2).
    EXPECT_NEAR(glm::distance(rug->position(), glm::vec3(3, 1.5f, 2)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(feel->plane.normal, -rug->up()), 0, 1e-4f);
    // A distance of zero means the touch plane runs through the rug's own position, so finger rays
    // land at the rug's height.
    EXPECT_NEAR(feel->plane.GetDistanceToPoint(rug->position()), 0, 1e-4f);
    EXPECT_EQ(LiveVcam(), FeelStageController::kFeelVcam);

    const glm::vec3 placed = rug->position();
    // Index 0 hides the other cases but places nothing. The rug therefore keeps its now inactive
    // parent and its position.
    feel->InitFeelCaseByExbihitIndex(0, *offset);
    EXPECT_FALSE(extra->gameObject()->activeSelf());
    EXPECT_FALSE(rugPlace->activeSelf());
    EXPECT_FALSE(caseZero->activeSelf());
    EXPECT_EQ(rug->parent(), extra->transform()) << "index 0 leaves the rug where it is";
    EXPECT_EQ(rug->position(), placed);
}

// While the stage is on, a finger on the rug shows the effect point under it (handed to the
// pile's shading at the rug's texture coordinate), the emoji rise, the stroking loop plays and a
// light haptic ticks every 0.3 s; the lift puts it all away.
TEST_F(FeelStageTest, StrokingTheRugMovesTheEffectPointWithEmojiSoundAndHaptics) {
    // Index 0 leaves the rug in its tufting place, where the camera rays of this test can reach
    // it.
    feel->InitFeelCaseByExbihitIndex(0, *offset);
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    ASSERT_TRUE(feel->isOnFeelStage);
    Frames(1);
    const int lightBefore = Haptics(HapticKind::LightImpact, *sdk);

    const glm::vec2 start = kRugCentre + glm::vec2(-150, 0);
    Down(start);
    EXPECT_TRUE(feel->isPressing);
    EXPECT_TRUE(feel->feelPEPoint->gameObject()->activeInHierarchy());
    EXPECT_TRUE(feel->vfx_emoji->isEmitting());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->loop());
    EXPECT_EQ(player->clip(), feel->sfx_feelIt.clip);

    const glm::vec2 end = kRugCentre + glm::vec2(150, 80);
    // Sixty moves of one 1/60 s frame each make one second of stroking from (390, 960) to (690,
    // 1040). Haptic ticks at 0.3, 0.6 and 0.9 s give the three counted below.
    for (int step = 1; step <= 60; ++step) {
        Move(start + (end - start) * (static_cast<float>(step) / 60));
    }
    // Worked out independently of the controller by a physics ray, then compared with the
    // coordinate the pile's material received.
    const glm::vec2 uv = RugUvAt(end);
    const glm::vec4 point = PileEffectPoint();
    EXPECT_NEAR(point.x, uv.x, 0.01f);
    EXPECT_NEAR(point.y, uv.y, 0.01f);
    EXPECT_GT(point.w, 0.99f) << "pressing firmly";
    EXPECT_EQ(Haptics(HapticKind::LightImpact, *sdk) - lightBefore, 3) << "one second of stroking";

    Lift();
    EXPECT_FALSE(feel->isPressing);
    EXPECT_FALSE(feel->feelPEPoint->gameObject()->activeInHierarchy());
    EXPECT_FALSE(feel->vfx_emoji->isEmitting());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(feel->timer, 0);
    // The strength in w needs some frames to fall to zero after the lift, so it is not checked at
    // once.
    Frames(12);
    EXPECT_EQ(PileEffectPoint().w, 0) << "the pile springs back";
}

TEST_F(FeelStageTest, AFingerWhoseRayMissesThePlaneLeavesTheEffectPoint) {
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    // An arbitrary place that a stroke would not produce by chance, so any move of the point is
    // visible.
    feel->feelPEPoint->SetPosition({1, 2, 3});
    // Above the camera, which looks down: every ray from it meets the plane behind it.
    feel->plane =
        Plane({0, 1, 0}, main->mainCamera()->transform()->position() + glm::vec3(0, 5, 0));
    Down(kRugCentre);
    Move(kRugCentre + glm::vec2(100, 100));
    // The press itself still counts. A missed ray holds back just the point's position.
    EXPECT_TRUE(feel->isPressing);
    EXPECT_EQ(feel->feelPEPoint->position(), glm::vec3(1, 2, 3));
}

TEST_F(FeelStageTest, OffTheStageAFingerDoesNothing) {
    // Covers both ways of being off the stage: before it was entered and after its end event.
    Down(kRugCentre);
    EXPECT_FALSE(feel->isPressing);
    EXPECT_FALSE(feel->feelPEPoint->gameObject()->activeInHierarchy());
    Lift();
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    EventCenter::Instance().Invoke(MyEventType::OnFeelStageEnd);
    Down(kRugCentre);
    EXPECT_FALSE(feel->isPressing);
}

// Outside the exhibit stage the way in stays shut: the view is left as it is.
TEST_F(FeelStageTest, RaisedInAnotherStageTheEntryLeavesTheViewAsItIs) {
    // Panels, camera and rug position are taken before the event, as all three would change if the
    // entry went through in this stage.
    const std::vector<std::string> panels = UIManager::Instance().OpenPanelNames();
    const int vcam = LiveVcam();
    const glm::vec3 rugAt = main->paintPlaneRoot->position();
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    Frames(2);
    EXPECT_EQ(UIManager::Instance().OpenPanelNames(), panels);
    EXPECT_EQ(LiveVcam(), vcam);
    EXPECT_EQ(main->paintPlaneRoot->position(), rugAt);
    EXPECT_FALSE(feel->table->gameObject()->activeInHierarchy());
}

TEST_F(FeelStageTest, ThePanelsHintGoesAtTheFirstTouchAndNextEndsTheStage) {
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    UIManager::Instance().OpenUI(PanelName::FeelStagePanel);
    auto* panel =
        static_cast<FeelStagePanel*>(UIManager::Instance().LoadUIBase(PanelName::FeelStagePanel));
    Frames(1);
    EXPECT_TRUE(OnScreen(panel->tipBase));
    EXPECT_TRUE(OnScreen(panel->btn_Next));
    // A tap on the rug hides the hint but must not end the stage.
    Tap(kRugCentre);
    EXPECT_FALSE(OnScreen(panel->tipBase));
    EXPECT_TRUE(feel->isOnFeelStage);

    const int selections = Haptics(HapticKind::Selection, *sdk);
    Tap("FeelStagePanel/btn_Next");
    EXPECT_FALSE(feel->isOnFeelStage);
    EXPECT_EQ(Haptics(HapticKind::Selection, *sdk), selections + 1);
    // A press on the button also reaches the touch input, so the controller has to tell it from a
    // stroke on the rug.
    EXPECT_FALSE(player->isPlaying()) << "pressing Next is no stroke";

    // The same panel pointer is used after the reopening, so the test relies on the panel being
    // kept when it closes and on its hint being reset on opening.
    UIManager::Instance().OpenUI(PanelName::FeelStagePanel);
    Frames(1);
    EXPECT_TRUE(OnScreen(panel->tipBase)) << "back at the next opening";
}

} // namespace
} // namespace pc::test
