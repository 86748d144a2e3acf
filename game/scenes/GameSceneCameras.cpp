#include <array>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/flow/VcamController.h"
#include "game/scenes/GameSceneParts.h"

namespace pc {

namespace {

/// Where a virtual camera stands and the point it looks at; the rug lies at the origin, 10 x 10,
/// and the screen is portrait, so the rug's width decides the distance.
struct Shot {
    const char* name;
    glm::vec3 position;
    glm::vec3 target;
    float fieldOfView = 60;
};

// Indices as the game switches them: 0 scene start, 1 tufting, 2 the turned-over rug (knife),
// 3 grass cut, 4 fill mode, 5 to 7 close views of the feel stage, 8 exhibit. Every view of the
// rug looks from the player's side (-z), across the axis the rug turns over on, so the turned
// rug shows its back as the mirror image of its front, right way up.
const std::array<Shot, 9> kShots{{
    {"Vcam0_Start", {0, 23.5f, -7.6f}, {0, 0, 0}},
    {"Vcam1_Paint", {0, 22, -5.5f}, {0, 0, -0.6f}},
    {"Vcam2_Knife", {0, 21.2f, -6.3f}, {0, 0, -0.4f}},
    {"Vcam3_Grass", {0, 22, -5.5f}, {0, 0, -0.6f}},
    {"Vcam4_Fill", {0, 24, -6}, {0, 0, -0.6f}},
    {"Vcam5_Feel", {0, 9, -9}, {0, 0, 0}},
    {"Vcam6_FeelLeft", {-7, 9, -7}, {0, 0, 0}},
    {"Vcam7_FeelRight", {7, 9, -7}, {0, 0, 0}},
    {"Vcam8_Exhibit", {0, 6, 22}, {0, 6, 40}},
}};

} // namespace

VcamController* BuildCameras() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition(kShots[0].position);
    cameraObject->transform()->LookAt(kShots[0].target);
    cameraObject->AddComponent<Camera>()->isMain = true;
    auto* brain = cameraObject->AddComponent<CameraBrain>();

    GameObject* rig = GameObject::Create("VcamController");
    auto* vcams = rig->AddComponent<VcamController>();
    vcams->vcamBrain = brain;
    for (const Shot& shot : kShots) {
        GameObject* object = GameObject::Create(shot.name, rig->transform());
        object->transform()->SetPosition(shot.position);
        object->transform()->LookAt(shot.target);
        auto* vcam = object->AddComponent<VirtualCamera>();
        vcam->lens.fieldOfView = shot.fieldOfView;
        vcams->allVcams.push_back(vcam);
    }
    return vcams;
}

} // namespace pc
