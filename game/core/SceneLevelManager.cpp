#include "game/core/SceneLevelManager.h"

#include "engine/scene/SceneManager.h"
#include "game/core/LevelBase.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"

namespace pc {

// The engine's loads stop at 0.9 while activation is held back.
constexpr double kLoadedProgress = 0.899;

void SceneLevelManager::Loading(const std::string& sceneName) {
    UIManager::Instance().OpenLoadingPanel();
    _sceneName = sceneName;
}

Routine SceneLevelManager::LoadingScene() {
    ModelManager::SaveModelData();
    CleanSceneData();
    // Assets are shared by reference count, so nothing is left to unload or collect here.
    auto operation = SceneManager::LoadSceneAsync(_sceneName);
    operation->allowSceneActivation = false;
    co_await Until([operation] {
        return static_cast<double>(operation->progress()) >= kLoadedProgress || operation->failed();
    });
    operation->allowSceneActivation = true;
}

void SceneLevelManager::AddSceneController(LevelBase* level) {
    _levelBase = level;
}

void SceneLevelManager::CleanSceneData() {
    if (LevelBase* level = _levelBase.Get()) {
        level->OnLeave();
    }
    _levelBase.Reset();
}

} // namespace pc
