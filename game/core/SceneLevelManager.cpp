#include "game/core/SceneLevelManager.h"

#include "engine/base/Memory.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameContext.h"
#include "game/core/LevelBase.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/UIManager.h"

namespace pc {

// The engine's loads stop at 0.9 while activation is held back.
constexpr double kLoadedProgress = 0.899;

void SceneLevelManager::Loading(const std::string& sceneName) {
    // Named first: with no fade the curtain runs the change as it opens.
    State().sceneName = sceneName;
    UIManager::Instance().OpenLoadingPanel();
}

Routine SceneLevelManager::LoadingScene() {
    ModelManager::SaveModelData();
    CleanSceneData();
    auto operation = SceneManager::LoadSceneAsync(State().sceneName);
    operation->allowSceneActivation = false;
    // The condition holds a plain pointer: the routine's own `operation` keeps the load alive,
    // and GCC 12 mishandles owning captures in a lambda made inside a co_await.
    AsyncOperation* load = operation.get();
    co_await Until([load] {
        return static_cast<double>(load->progress()) >= kLoadedProgress || load->failed();
    });
    operation->allowSceneActivation = true;
}

void SceneLevelManager::AddSceneController(LevelBase* level) {
    State().levelBase = level;
    ResourcesManager::UnloadUnusedAssets();
    ReleaseFreeMemory();
}

void SceneLevelManager::CleanSceneData() {
    Ref<LevelBase>& current = State().levelBase;
    if (LevelBase* level = current.Get()) {
        level->OnLeave();
    }
    current.Reset();
}

SceneLevelManager::RunState& SceneLevelManager::State() {
    return GameContext::Current().Get<RunState>();
}

} // namespace pc
