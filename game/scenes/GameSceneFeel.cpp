/*
 * Sets up the stage where the finished rug is touched: a tabletop, two cases, a touch point with
 * rising particles, and the pose the rug returns to. FeelStageController holds the table, the
 * cases and the touch point, while the shader effect reads the same point to know where the pile
 * is pressed. FeelStageDoor links that controller to the turned-over pose. The table, the second
 * case and the touch point start switched off.
 */
#include "engine/audio/AudioClip.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/FeelStageController.h"
#include "game/finishing/FeelStageDoor.h"
#include "game/finishing/SetInteractiveShaderEffect_Feel.h"
#include "game/flow/FeelStageCase.h"
#include "game/scenes/GameSceneParts.h"

namespace pc {

namespace {

/// The tabletop under the rug in the feel view: warm oak, wide enough to fill the view.
constexpr Color kTabletop = Color::FromBytes(196, 150, 104);
constexpr float kTableSize = 60;
/// Just below the rug's cloth, which lies at the height of the rug's root.
constexpr float kTableHeight = -0.05f;

Transform* BuildTable() {
    GameObject* table = GameObject::Create("feelTable");
    table->transform()->SetPosition({0, kTableHeight, 0});
    // The quarter turn about x lays the local x-y plane level, so the x and y scales give the
    // table's width and depth, and z is its vertical axis.
    table->transform()->SetLocalRotation(Euler(90, 0, 0));
    table->transform()->SetLocalScale({kTableSize, kTableSize, 1});
    auto material = Material::Create(std::string(WorldRenderer::kOpaqueShader));
    material->SetColor(kTabletop);
    table->AddComponent<MeshRenderer>()->SetMaterial(material);
    table->SetActive(false);
    return table->transform();
}

// The case's own transform serves as its exhibit item, and `shown` sets only the state it starts
// in.
FeelStageCase* BuildCase(const char* name, int id, bool shown) {
    GameObject* object = GameObject::Create(name);
    auto* entry = object->AddComponent<FeelStageCase>();
    entry->caseId = id;
    entry->exhibitItem = object->transform();
    object->SetActive(shown);
    return entry;
}

/// Hearts and sparkles that rise from under the finger toward the camera above.
ParticleSystem* BuildEmoji(Transform* point) {
    GameObject* object = GameObject::Create("vfx_emoji", point);
    object->transform()->SetLocalPosition({0, 0.2f, 0});
    auto* particles = object->AddComponent<ParticleSystem>();
    ParticleSettings& settings = particles->settings;
    settings.playOnAwake = false;
    // At 20 particles a second, each living 1.1 seconds, about 22 are in the air at once. The
    // upward gravity below speeds their rise instead of pulling them back.
    settings.emissionRate = 20;
    settings.lifetime = 1.1f;
    settings.startSpeed = 4;
    settings.startSize = 0.3f;
    settings.startColor = Color::FromBytes(255, 110, 150);
    settings.endColor = Color::FromBytes(255, 220, 90, 0);
    settings.gravity = {0, 2, 0};
    settings.shape = ParticleShape::Box;
    settings.boxSize = {1.2f, 0.1f, 1.2f};
    return particles;
}

} // namespace

void BuildFeelStage(const RugObjects& rug) {
    GameObject* root = GameObject::Create("feelStageController");
    auto* controller = root->AddComponent<FeelStageController>();
    controller->exhibitPlane = rug.paintPlaneRoot;
    controller->table = BuildTable();
    controller->allFeelStageCases = {BuildCase("feelCase0", 0, true),
                                     BuildCase("feelRugPlace", 1, false)};
    controller->sfx_feelIt = {ResourcesManager::Load<AudioClip>("Audio/sfx_feelIt"), 1.0f};

    GameObject* point = GameObject::Create("feelPEPoint");
    controller->feelPEPoint = point->transform();
    controller->vfx_emoji = BuildEmoji(point->transform());
    // The particles are a child of the point, so they stay off with it until the point is
    // activated.
    point->SetActive(false);

    auto* effect = root->AddComponent<SetInteractiveShaderEffect_Feel>();
    effect->pile = rug.mr_grass;
    effect->effectPoint = point->transform();

    // The rug goes back where it was shaved: at the origin, turned over.
    GameObject* offset = GameObject::Create("feelRugOffset", root->transform());
    // Half a turn about z takes (x, y, z) to (-x, -y, z): a spot at (4, 0, 2) lands at (-4, 0, 2),
    // so left and right swap while near and far stay.
    offset->transform()->SetLocalRotation(AngleAxis(180, {0, 0, 1}));
    auto* door = root->AddComponent<FeelStageDoor>();
    door->controller = controller;
    door->feelOffset = offset->transform();
}

} // namespace pc
