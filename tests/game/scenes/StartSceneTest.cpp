/*
 * Steps the start scene until its canvas is gone and, in the frames where the loading curtain is
 * partly transparent, compares the scene's title and loading text with the curtain's copies. Both
 * are on screen at once during the fade, so their place, size and wording must agree.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/GameTest.h"
#include "common/OnScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventCenter.h"
#include "game/core/LoadingPanel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/flow/ContentRecords.h"
#include "game/scenes/GameScenes.h"

namespace pc::test {
namespace {

/// The program's start scene over the generated content, at a first start.
class StartSceneTest : public GameTest {
protected:
    // The content folder, the records and the scene names are all in place before the scene is
    // loaded by name.
    void SetUp() override {
        StartSdk();
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine.resources());
        RegisterGameScenes();
        SceneManager::LoadScene(kStartSceneName);
    }

    // Null covers both a missing object and one without a Text, so callers can use it to ask
    // whether the text still exists.
    static Text* TextAt(const char* path) {
        GameObject* object = GameObject::Find(path);
        return object != nullptr ? object->GetComponent<Text>() : nullptr;
    }
};

TEST_F(StartSceneTest, AsTheCurtainFadesInTheTitleAndLoadingTextTurnIntoItsOwn) {
    auto* curtain =
        dynamic_cast<LoadingPanel*>(UIManager::Instance().LoadUIBase(PanelName::LoadingPanel));
    ASSERT_NE(curtain, nullptr);
    int fadeFrames = 0;
    // Until the game scene takes over from the start scene.
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        // The title under the scene's own canvas disappears with the scene, which ends the loop
        // early; otherwise it stops after 600 frames, ten seconds at 60 a second.
        if (TextAt("Canvas/txt_title") == nullptr) {
            break;
        }
        float alpha = curtain->curtainAlpha();
        // Only an alpha strictly between 0 and 1 mixes the two copies; a hidden, clear or opaque
        // curtain has nothing to compare.
        if (!curtain->gameObject()->activeSelf() || alpha <= 0 || alpha >= 1) {
            continue;
        }
        ++fadeFrames;
        for (const char* name : {"txt_title", "txt_loading"}) {
            Text* below = TextAt((std::string("Canvas/") + name).c_str());
            // This lookup starts from the curtain, since both texts carry the same name and must
            // not be confused.
            Transform* overAt = curtain->transform()->Find(std::string("group_content/") + name);
            Text* over = overAt != nullptr ? overAt->gameObject()->GetComponent<Text>() : nullptr;
            ASSERT_TRUE(below) << name;
            ASSERT_TRUE(over) << name;
            ASSERT_TRUE(OnScreen(below->gameObject()) && OnScreen(over->gameObject())) << name;
            // One text changing colour, not two apart or two that read differently.
            EXPECT_EQ(below->rectTransform()->screenRect(), over->rectTransform()->screenRect())
                << name << " at alpha " << alpha;
            EXPECT_EQ(below->fontSize(), over->fontSize()) << name;
            EXPECT_EQ(below->text(), over->text()) << name << " at alpha " << alpha;
        }
    }
    // Without this count, a curtain that jumped straight from clear to opaque would pass with no
    // comparison made.
    EXPECT_GT(fadeFrames, 30) << "the cross-fade was seen";
}

} // namespace
} // namespace pc::test
