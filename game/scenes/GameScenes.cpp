/*
 * Ties each scene name to the function that builds the scene and fills the engine's panel template
 * registry. An Engine must already be current, because the templates go into its registry.
 */
#include "game/scenes/GameScenes.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/TuftingRigsScene.h"

namespace pc {

void RegisterGameScenes() {
    SceneManager::RegisterScene(kStartSceneName, BuildStartScene);
    SceneManager::RegisterScene(kGameSceneName, BuildGameScene);
    SceneManager::RegisterScene(kTuftingRigsSceneName, BuildTuftingRigsScene);
    SceneManager::RegisterScene(kFreeCameraRigSceneName, BuildFreeCameraRigScene);
    RegisterPanelTemplates(Engine::Current().templates());
}

} // namespace pc
