/*
 * Drives the settings button, the settings pop-up and the guide panel with simulated taps and
 * stepped frames, then reads back positions, sprites, stored prefs, mute state and the pop stack.
 * Panels are opened through UIManager and fetched again with LoadUIBase, so the templates must be
 * registered before a test opens one. The settings fixture also starts the SDK and a running loop,
 * because the two switches act on sound and haptics outside the pop-up. Frame counts matter: a
 * check made too early catches a panel in mid animation.
 */
#include <memory>

#include <gtest/gtest.h>

#include "common/GameTest.h"
#include "common/OnScreen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/HapticVibration.h"
#include "game/core/SceneLevelManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/flow/GameSettingPanel.h"
#include "game/flow/NewGuiderPanel.h"
#include "game/flow/SettingSystemPanel.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {
namespace {

/// The real settings panels, over a sound front whose player runs a tufting loop.
class SettingPanelsTest : public GameTest {
protected:
    void SetUp() override {
        RegisterPanelTemplates(engine.templates());
        StartSdk();
        GameObject* object = GameObject::Create("AudioManager");
        player = object->AddComponent<AudioSource>();
        audio = object->AddComponent<AudioManager>();
        // Heard() inspects this same source, so the manager has to play its loop through it.
        audio->sFXPlayer = player;
        // Silent samples are enough: the tests look at the playing and mute flags, not at the
        // output.
        auto loop = AudioClip::Create("loop", PcmData{std::vector<float>(8000, 0.0f), 1, 8000});
        Frames(1);
        audio->PlayLoopSFX({loop, 1});
    }

    // Waits out the button's slide (31 frames, the 15 + 16 of the first test) before tapping it,
    // then 20 more for the pop-up to reach full size. Both panels are left open, the pop-up over
    // the button's panel.
    SettingSystemPanel* OpenSettings() {
        UIManager::Instance().OpenUI(PanelName::GameSettingPanel);
        Frames(31);
        auto* button = dynamic_cast<GameSettingPanel*>(
            UIManager::Instance().LoadUIBase(PanelName::GameSettingPanel));
        Tap(button->btn_setting->gameObject()->path());
        Frames(20);
        return dynamic_cast<SettingSystemPanel*>(
            UIManager::Instance().LoadUIBase(PanelName::SettingSystemPanel));
    }
    /// Whether the switch shows its "on" picture.
    static bool ShowsOn(const Ref<Button>& button,
                        const std::array<std::shared_ptr<Sprite>, 2>& sprites) {
        // Compares which sprite object is set, not its pixels. Index 0 is "on", just as a stored 0
        // means on.
        return button->GetComponent<UiImage>()->sprite() == sprites[0];
    }
    // A muted loop can keep running, so isPlaying() alone would not show that the sound is off.
    bool Heard() const { return player->isPlaying() && !player->mute(); }
    // Fires one haptic and sees whether the recorded list grew. The size is compared with the one
    // just before, since earlier plays stay in the list; with haptics on, the call itself adds a
    // play.
    bool Felt() {
        size_t before = sdk->haptics().plays().size();
        HapticVibration::Instance().Haptic(HapticKind::LightImpact);
        return sdk->haptics().plays().size() > before;
    }

    AudioSource* player = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(SettingPanelsTest, TheSettingsButtonSlidesInFromTheLeftEdgeAndOpensThePopUpOverTheLevel) {
    UIManager::Instance().OpenUI(PanelName::GameSettingPanel);
    auto* panel = dynamic_cast<GameSettingPanel*>(
        UIManager::Instance().LoadUIBase(PanelName::GameSettingPanel));
    ASSERT_NE(panel, nullptr);
    RectTransform* button = panel->btn_setting->GetComponent<RectTransform>();
    EXPECT_EQ(button->anchoredPosition().x, -200);
    Frames(15);
    // The slide covers 220 units, from -200 to 20, so halfway is -90. Over about 30 frames one
    // step is 7.3 units, which keeps the tolerance of 6 below a single frame.
    EXPECT_NEAR(button->anchoredPosition().x, -90, 6) << "linear";
    Frames(16);
    EXPECT_EQ(button->anchoredPosition().x, 20);
    EXPECT_TRUE(OnScreen(panel->btn_setting));

    Tap(panel->btn_setting->gameObject()->path());
    Frames(20);
    auto* popUp = dynamic_cast<SettingSystemPanel*>(
        UIManager::Instance().LoadUIBase(PanelName::SettingSystemPanel));
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(OnScreen(popUp->btn_Volumn));
    EXPECT_EQ(popUp->panelBase->localScale(), glm::vec3(1));
    EXPECT_FLOAT_EQ(popUp->img_raycastBlock->color().a, 0.3f);
    EXPECT_FALSE(panel->canvasGroup()->blocksRaycasts()) << "the level underneath is paused";
}

TEST_F(SettingPanelsTest, OnAFreshInstallBothAreOnAndEachPressStoresTheInvertedChoice) {
    SettingSystemPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ShowsOn(panel->btn_Volumn, panel->volumnSprites));
    EXPECT_TRUE(ShowsOn(panel->btn_haptic, panel->hapticSprites));
    EXPECT_TRUE(Heard());

    Tap(panel->btn_Volumn->gameObject()->path());
    // Prefs hold the inverse of the switch: the first press turns the sound off and stores 1, the
    // second turns it on and stores 0. The default of -1 tells a missing key apart from both.
    EXPECT_EQ(PlayerPrefs::GetInt("VolumnOn", -1), 1);
    EXPECT_FALSE(ShowsOn(panel->btn_Volumn, panel->volumnSprites));
    EXPECT_FALSE(Heard()) << "the running loop is muted at once";
    Tap(panel->btn_Volumn->gameObject()->path());
    EXPECT_EQ(PlayerPrefs::GetInt("VolumnOn", -1), 0);
    EXPECT_TRUE(Heard());

    Tap(panel->btn_haptic->gameObject()->path());
    EXPECT_EQ(PlayerPrefs::GetInt("HapticOn", -1), 1);
    EXPECT_FALSE(ShowsOn(panel->btn_haptic, panel->hapticSprites));
    EXPECT_FALSE(Felt());
}

TEST_F(SettingPanelsTest, StoredChoicesShowAndApplyWhenThePopUpOpens) {
    // Written before the pop-up opens, because no switch is pressed in this test: the pictures
    // have to follow from the stored values.
    PlayerPrefs::SetInt("VolumnOn", 1);
    PlayerPrefs::SetInt("HapticOn", 1);
    audio->SetSFXAudio(true);
    HapticVibration::Instance().SetGlobalHaptic(true);
    SettingSystemPanel* panel = OpenSettings();
    EXPECT_FALSE(ShowsOn(panel->btn_Volumn, panel->volumnSprites));
    EXPECT_FALSE(ShowsOn(panel->btn_haptic, panel->hapticSprites));
    EXPECT_FALSE(Heard());
    EXPECT_FALSE(Felt());
}

TEST_F(SettingPanelsTest, CloseShrinksThePopUpAwayAndResumesTheLevel) {
    SettingSystemPanel* panel = OpenSettings();
    Tap(panel->btn_close->gameObject()->path());
    // The stack entry goes with the press, while the pop-up is still on screen and shrinking. The
    // button's panel is open too but does not count here.
    EXPECT_EQ(UIManager::Instance().GetPopStackCount(), 0);
    Frames(13);
    // Two animations end at different times: the scale is 0 by frame 13, but the object is
    // deactivated later, by frame 19.
    EXPECT_EQ(panel->panelBase->localScale(), glm::vec3(0));
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "the dimmer is still fading";
    Frames(6);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    auto* level = UIManager::Instance().LoadUIBase(PanelName::GameSettingPanel);
    EXPECT_TRUE(level->canvasGroup()->blocksRaycasts());
}

TEST_F(SettingPanelsTest, BackToTheGalleryAbandonsTheLevelAndReloadsTheGameScene) {
    // Both fields start from values other than those expected afterwards, so the reset shows.
    SceneSwitchInfo::Instance().nextLevelCaseID = 5;
    SceneSwitchInfo::Instance().openDressUp = true;
    SettingSystemPanel* panel = OpenSettings();
    Tap(panel->btn_BackGallery->gameObject()->path());
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, 0);
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp);
    EXPECT_EQ(UIManager::Instance().GetPopStackCount(), 0);
    EXPECT_EQ(SceneLevelManager::SceneName(), "GameScene");
    EXPECT_TRUE(
        UIManager::Instance().LoadUIBase(PanelName::LoadingPanel)->gameObject()->activeSelf());
}

class GuideTest : public GameTest {
protected:
    // The base fixture, with its engine, is complete before this body runs, so the templates can
    // be registered here.
    GuideTest() { RegisterPanelTemplates(engine.templates()); }
    NewGuiderPanel* Open() {
        UIManager::Instance().OpenUI(PanelName::NewGuiderPanel);
        return dynamic_cast<NewGuiderPanel*>(
            UIManager::Instance().LoadUIBase(PanelName::NewGuiderPanel));
    }
};

TEST_F(GuideTest, TheGuideTakesTouchesOnlyOnceItHasSlidIn) {
    NewGuiderPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    float width = panel->guiderBase->rect().width;
    // The guide starts half its width to the left of its resting place at x = 0. It is still under
    // way after 10 frames and there by 20.
    EXPECT_EQ(panel->guiderBase->anchoredPosition().x, -width / 2);
    EXPECT_TRUE(panel->firstTouch);
    Frames(10);
    EXPECT_FALSE(panel->canvasGroup()->blocksRaycasts());
    EXPECT_LT(panel->guiderBase->anchoredPosition().x, 0) << "still sliding";
    Frames(10);
    EXPECT_EQ(panel->guiderBase->anchoredPosition().x, 0);
    EXPECT_TRUE(panel->canvasGroup()->blocksRaycasts());
    EXPECT_FALSE(panel->firstTouch);
    EXPECT_TRUE(OnScreen(panel->guiderBase));
}

TEST_F(GuideTest, ClosingDuringTheSlideInSlidesItOutAndThenCloses) {
    NewGuiderPanel* panel = Open();
    // Eight frames fall inside the slide-in, which the test above still sees running at frame 10.
    // Closing must then keep the object active for the way back, so it is checked at 10 and at 20
    // frames after the call.
    Frames(8);
    UIManager::Instance().ClosePopUI();
    EXPECT_FALSE(panel->canvasGroup()->blocksRaycasts());
    Frames(10);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Frames(10);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->guiderBase->anchoredPosition().x, -panel->guiderBase->rect().width / 2);
}

} // namespace
} // namespace pc::test
