/*
 * Runs the loading screen's bar frame by frame and checks when the curtain shows and when the game
 * scene takes over. The fixture registers a GameScene holding a LevelBase, which lifts the
 * curtain, and wires a slider to the loader. One test lets the load finish; the other makes a
 * service wait forever.
 */
#include "game/core/AsyncLoadingScene.h"
#include "PanelFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/core/LevelBase.h"
#include "game/core/LoadingPanel.h"
#include "game/services/SDKManager.h"
#include "sdk/SdkServices.h"

namespace pc::test {
namespace {

class AsyncLoadingSceneTest : public PanelTest {
protected:
    AsyncLoadingSceneTest() {
        SceneManager::RegisterScene("GameScene", [](Scene&) {
            GameObject::Create("LevelBase")->AddComponent<LevelBase>();
        });
        GameObject* screen = GameObject::Create("Loader");
        slider = RectTransform::Create("_loadingSlider", screen->transform())
                     ->gameObject()
                     ->AddComponent<Slider>();
        loader = screen->AddComponent<AsyncLoadingScene>();
        loader->_loadingSlider = slider;
    }

    bool curtainShown() {
        return ui().LoadUIBase(PanelName::LoadingPanel)->gameObject()->activeSelf();
    }

    Slider* slider = nullptr;
    AsyncLoadingScene* loader = nullptr;
};

TEST_F(AsyncLoadingSceneTest, TheBarRisesToFullThenTheCurtainOpensOnceAndTheSceneFollows) {
    float last = 0;
    // The limit of 20 frames ends the loop if the scene never changes; the check for a full bar
    // below then tells whether loading got there.
    for (int frame = 0; frame < 20 && SceneManager::GetActiveScene().name() != "GameScene";
         ++frame) {
        Frames(1);
        EXPECT_GE(slider->value(), last) << "the bar never moves backwards";
        last = slider->value();
        // The curtain must be shown exactly when the bar is full, neither earlier nor later.
        EXPECT_EQ(curtainShown(), last == 1.0f) << "frame " << frame;
    }
    EXPECT_EQ(last, 1.0f);
    EXPECT_TRUE(loader->isChangingScene);
    Frames(120, 0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameScene");
    EXPECT_FALSE(curtainShown()) << "the game scene's LevelBase lifts the curtain";
}

TEST_F(AsyncLoadingSceneTest, AWaitingSocialServiceHoldsTheBarAtTheLoadProgress) {
    SdkSettings settings;
    settings.socialNever = true;
    SdkServices services(settings);
    // The loader waits for the social service through this reference, which the other test leaves
    // unset. The bar then stops at 0.9.
    loader->sDKManager = GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    Frames(120);
    EXPECT_FLOAT_EQ(slider->value(), 0.9f);
    EXPECT_FALSE(curtainShown());
    EXPECT_NE(SceneManager::GetActiveScene().name(), "GameScene");
}

} // namespace
} // namespace pc::test
