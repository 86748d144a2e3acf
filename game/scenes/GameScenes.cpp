#include "game/scenes/GameScenes.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/PanelTemplates.h"

namespace pc {

namespace {

/// Stands in for the start scene's services until they exist: it announces the scene.
class StartSceneGreeter : public Component {
protected:
    void Start() override { Log::Info("Start scene ready"); }
};

void BuildStartScene(Scene&) {
    GameObject* root = GameObject::Create("StartScene");
    root->AddComponent<StartSceneGreeter>();
}

} // namespace

void RegisterGameScenes() {
    SceneManager::RegisterScene(kStartSceneName, BuildStartScene);
    RegisterPanelTemplates(Engine::Current().templates());
}

} // namespace pc
