#include "game/scenes/GameScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelBase.h"

namespace pc {

void BuildGameScene(Scene&) {
    GameObject::Create("LevelBase")->AddComponent<LevelBase>();

    // Looks down at the rug's place from above and in front, as the tufting view will.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 14, -9});
    cameraObject->transform()->LookAt(glm::vec3(0));
    cameraObject->AddComponent<Camera>()->isMain = true;
}

} // namespace pc
