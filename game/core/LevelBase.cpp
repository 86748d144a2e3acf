/*
 * Registers the scene's controller, which also drops unused cached assets, before the loading
 * curtain starts to lift.
 */
#include "game/core/LevelBase.h"

#include "game/core/SceneLevelManager.h"
#include "game/core/UIManager.h"

namespace pc {

void LevelBase::Awake() {
    SceneLevelManager::AddSceneController(this);
    UIManager::Instance().CloseLoadingPanel();
}

void LevelBase::OnLeave() {
    UIManager::Instance().CloseAllNormalUI();
}

} // namespace pc
