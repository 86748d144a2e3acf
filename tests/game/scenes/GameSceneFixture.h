#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "common/GameTest.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/MainGameController.h"
#include "game/flow/Stage.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {

/// The game scene as the program builds it, over the generated content, at a first start.
class GameSceneFixture : public GameTest {
protected:
    /// Loads the game scene (start the service stand-ins first) and finds its main controller.
    void LoadGameScene() {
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

    /// Runs frames of 1/60 s until the game is in `stage`, for at most `seconds`.
    void RunUntil(Stage stage, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && main->curStage() != stage;
             ++frame) {
            Frames(1);
        }
        ASSERT_EQ(main->curStage(), stage);
    }

    MainGameController* main = nullptr;
};

} // namespace pc::test
