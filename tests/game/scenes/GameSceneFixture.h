#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "common/GameTest.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/MainGameController.h"
#include "game/flow/Stage.h"
#include "game/flow/VcamController.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {

/// The game scene as the program builds it, over the generated content, at a first start.
class GameSceneFixture : public GameTest {
protected:
    /// The generated content, its records and the panel templates, and a fresh game data model.
    void UseGeneratedContent() {
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine.resources());
        RegisterPanelTemplates(engine.templates());
        ModelManager::Register(std::make_unique<GameDataModel>());
    }

    /// Loads the game scene (start the service stand-ins first) and finds its main controller.
    void LoadGameScene() {
        UseGeneratedContent();
        SceneManager::RegisterScene(kGameSceneName, BuildGameScene);
        SceneManager::LoadSceneAsync(kGameSceneName);
        Frames(2);
        main = MainGameController::Instance();
        ASSERT_NE(main, nullptr);
    }

    /// The index of the virtual camera that is live (priority 11), or -1.
    static int LiveVcam() {
        const auto& vcams = VcamController::Instance()->allVcams;
        for (int i = 0; i < static_cast<int>(vcams.size()); ++i) {
            if (vcams[i]->priority() == 11) {
                return i;
            }
        }
        return -1;
    }

    /// Runs frames of 1/60 s until the game is in `stage`, for at most `seconds`.
    void RunUntil(Stage stage, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && main->curStage() != stage;
             ++frame) {
            Frames(1);
        }
        ASSERT_EQ(main->curStage(), stage);
    }

    /// From the scene's start into the grass cut: a disc tufted in the middle of the rug, the
    /// turn-over, and the knife stage's end standing in for the cut.
    void PlayToGrassCut() {
        RunUntil(Stage::Paint, 1.5);
        auto* tuft = GameObject::Create("tuft")->AddComponent<DecalPainter>();
        tuft->radius = 3;
        tuft->hardness = 1;
        tuft->layerMask = LayerMask::Of({kPaintPlaneLayer});
        tuft->HandleHitPoint(false, 0, 1, 0, main->PaintTexture()->transform()->position(), {});
        EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
        RunUntil(Stage::KnifeCut, 5.5);
        main->OnKnifeCutEnd();
        RunUntil(Stage::GrassCut, 1);
    }

    MainGameController* main = nullptr;
};

} // namespace pc::test
