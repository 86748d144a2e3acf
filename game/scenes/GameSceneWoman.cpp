/*
 * Builds two copies of a model made of stacked sprite layers, one at the exhibit and one in a
 * distant studio with its own camera, together with the controller that refers to both. An integer
 * parameter drives the animator to a pose state, and the callback on entering that state changes
 * the sprites, so the states themselves carry no curves. The exhibit copy's control holds the link
 * to the studio copy, the camera and the render texture.
 */
#include "game/scenes/GameSceneWoman.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/exhibit/DressupController.h"
#include "game/exhibit/DressupWomanControl.h"
#include "game/exhibit/WomanControl.h"
#include "game/flow/ContentPaths.h"

namespace pc {
namespace {

namespace paths = ContentPaths;

constexpr float kWomanScale = 1.5f;
/// Each layer lies this much nearer the cameras (-z) than the one behind it.
constexpr float kLayerStep = 0.01f;
/// The photograph's studio: far from every stage, out of the main camera's views.
constexpr glm::vec3 kStudio{80, 5, 40};
constexpr float kStudioCameraDistance = 12;
// A 9:16 portrait; change width and height together to keep the picture's shape.
constexpr int kPortraitWidth = 540;
constexpr int kPortraitHeight = 960;

// A state's name is the prefix followed by the pose number, and ShowPoseOnEntry reads the number
// back out of it, so both must keep that form. The transitions name a target but no source state:
// the parameter value 3 leads to the state whose name ends in 3.
std::shared_ptr<const AnimatorController> PoseController() {
    auto controller = std::make_shared<AnimatorController>();
    for (int pose = 0; pose < paths::kModelPoseCount; ++pose) {
        controller->AddState(
            {.name = WomanControl::kPoseStatePrefix + std::to_string(pose), .loop = true});
    }
    controller->AddInteger(WomanControl::kPoseParameter);
    for (int pose = 0; pose < paths::kModelPoseCount; ++pose) {
        controller->AddTransition(
            {.to = WomanControl::kPoseStatePrefix + std::to_string(pose),
             .conditions = {AnimatorCondition::IntEquals(WomanControl::kPoseParameter, pose)}});
    }
    return controller;
}

/// Each pose state shows its pose on every layer.
void ShowPoseOnEntry(Animator& anim, DressupWomanControl* dressup) {
    // The callback keeps a Ref and asks it for the model on each entry, so it does nothing when
    // the Ref gives null.
    anim.onStateEntered = [layers = Ref<DressupWomanControl>(dressup)](const std::string& state) {
        std::string_view name(state);
        std::string_view prefix(WomanControl::kPoseStatePrefix);
        int pose = 0;
        // The prefix test has to come first, since for a shorter name the number's start would lie
        // past the end of the text. A name with no digits after the prefix is ignored, while text
        // after the digits would be accepted, because from_chars stops at the first character it
        // can't use.
        if (!name.starts_with(prefix) ||
            std::from_chars(name.data() + prefix.size(), name.data() + name.size(), pose).ec !=
                std::errc{}) {
            return;
        }
        if (DressupWomanControl* model = layers.Get()) {
            model->ShowPose(pose);
        }
    };
}

// With an emission rate of zero the burst is the one source of particles, and with playOnAwake off
// the smoke waits until it is started. The end colour has alpha 0, so the particles fade out as
// they age instead of vanishing at once.
ParticleSystem* Smoke(Transform* parent) {
    GameObject* object = GameObject::Create("dressUpVFX", parent);
    auto* smoke = object->AddComponent<ParticleSystem>();
    ParticleSettings& settings = smoke->settings;
    settings.playOnAwake = false;
    settings.looping = false;
    settings.duration = 0.6f;
    settings.emissionRate = 0;
    settings.burstCount = 70;
    settings.lifetime = 0.8f;
    settings.startSpeed = 2.5f;
    settings.startSize = 0.7f;
    settings.startColor = Color::FromBytes(255, 255, 255, 200);
    settings.endColor = Color::FromBytes(240, 232, 255, 0);
    settings.gravity = {0, 1.5f, 0};
    settings.shape = ParticleShape::Sphere;
    settings.radius = 2.2f;
    return smoke;
}

/// Mirrors every layer, so the gestures of the poses point to her left: toward the display.
void TurnTowardTheDisplay(const WomanObjects& woman) {
    // Inactive layers are included so that one hidden now does not face the other way when it is
    // shown later.
    for (SpriteRenderer* layer :
         woman.root->GetComponentsInChildren<SpriteRenderer>(/*includeInactive=*/true)) {
        layer->SetFlipX(true);
    }
}

} // namespace

WomanObjects BuildWoman(Transform* parent) {
    GameObject* root = GameObject::Create("woman", parent);
    root->transform()->SetLocalScale(glm::vec3(kWomanScale));
    auto* dressup = root->AddComponent<DressupWomanControl>();
    // Read with the same index as paths::kModelParts, so the order here must follow that list, and
    // the list may not grow past these five slots.
    Ref<SpriteRenderer>* slots[] = {&dressup->mr_skin1, &dressup->mr_Face, &dressup->mr_Btm,
                                    &dressup->mr_Top, &dressup->mr_Hair};
    for (size_t part = 0; part < paths::kModelParts.size(); ++part) {
        GameObject* layer = GameObject::Create(paths::kModelParts[part], root->transform());
        // Later parts lie in front of earlier ones. The root's scale stretches the step too: the
        // fifth layer is at -0.04 locally, which is 0.06 in the parent's units.
        layer->transform()->SetLocalPosition({0, 0, -kLayerStep * static_cast<float>(part)});
        *slots[part] = layer->AddComponent<SpriteRenderer>();
    }
    // Needs the slots filled above. The direct call picks pose 0 without waiting for the animator
    // to enter a state.
    dressup->ShowPose(0);

    auto* anim = root->AddComponent<Animator>();
    anim->SetController(PoseController());
    ShowPoseOnEntry(*anim, dressup);
    auto* control = root->AddComponent<WomanControl>();
    control->_anim = anim;
    return {root, control, dressup};
}

DressupObjects BuildDressup(Transform* womanAnchor) {
    DressupObjects objects;
    auto* controller = GameObject::Create("DressupController")->AddComponent<DressupController>();
    objects.controller = controller;

    objects.woman = BuildWoman(womanAnchor);
    // Must follow BuildWoman, because it flips the renderers that exist under the root at this
    // moment.
    TurnTowardTheDisplay(objects.woman);
    controller->woman = objects.woman.dressup;
    controller->dressUpVFX = Smoke(objects.woman.root->transform());

    GameObject* studio = GameObject::Create("photoStudio");
    studio->transform()->SetPosition(kStudio);
    objects.photoWoman = BuildWoman(studio->transform());
    TurnTowardTheDisplay(objects.photoWoman);
    controller->photoWoman = objects.photoWoman.dressup;
    objects.woman.control->photoCopy = objects.photoWoman.control;

    GameObject* cameraObject = GameObject::Create("characterCamera", studio->transform());
    // The model faces -z, so the camera stands on that side of her and needs no rotation of its
    // own.
    cameraObject->transform()->SetLocalPosition({0, 0, -kStudioCameraDistance});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->lens.fieldOfView = 40;
    // The stage's model holds the camera: her copy in the studio is always dressed and posed
    // like her.
    WomanControl* control = objects.woman.control.Get();
    control->characterCamera = camera;
    control->characterTexture =
        RenderTexture::Create(kPortraitWidth, kPortraitHeight, "characterTexture");
    return objects;
}

} // namespace pc
