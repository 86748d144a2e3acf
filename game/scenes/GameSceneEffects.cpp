/*
 * Builds the screen wipe between stages, three one-shot particle bursts and the brush sound. The
 * wipe is a stretched image on its own canvas; its Animator, StageCut component and material are
 * tied together here, and a trigger on the Animator sets it going. BuildEffects plays nothing
 * itself: it hands everything back in EffectObjects, and whoever holds that decides when each
 * effect runs.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WipeImage.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/StageCut.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

constexpr const char* kStageCutTrigger = "StageCut";
/// The wipe's whole length: closing, holding to the cut point, opening.
constexpr float kStageCutSeconds = static_cast<float>(StageCut::kCutPointSeconds) + 0.5f;
/// Above every panel.
constexpr int kWipeCanvasOrder = 100;
constexpr Color kWipeCover = Color::FromBytes(255, 168, 150);
constexpr Color kWipeRim = Color::FromBytes(255, 244, 226);

// Idle loops until the trigger fires. The StageCut state runs once and names Idle as its
// successor, so no transition back is declared.
std::shared_ptr<const AnimatorController> StageCutController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Idle", 1.0f, true});
    controller->AddState({"StageCut", kStageCutSeconds, false, "Idle"});
    controller->AddTrigger(kStageCutTrigger);
    controller->AddTransition({"", "StageCut", {AnimatorCondition::Trigger(kStageCutTrigger)}});
    return controller;
}

/// A burst that plays only when asked.
ParticleSystem* Burst(const char* name, const glm::vec3& at, int count, const Color& from,
                      const Color& to) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    auto* particles = object->AddComponent<ParticleSystem>();
    ParticleSettings& settings = particles->settings;
    settings.playOnAwake = false;
    settings.looping = false;
    settings.duration = 1.5f;
    // With no steady emission the burst is the only source, so `count` is the total. A particle
    // thrown straight up at 6 against a gravity of 6 peaks after 1 second, 3 units up, and fades
    // out at 1.6 seconds while falling.
    settings.emissionRate = 0;
    settings.burstCount = count;
    settings.lifetime = 1.6f;
    settings.startSpeed = 6;
    settings.startSize = 0.35f;
    settings.startColor = from;
    settings.endColor = to;
    settings.gravity = {0, -6, 0};
    settings.shape = ParticleShape::Sphere;
    settings.radius = 3;
    return particles;
}

} // namespace

EffectObjects BuildEffects() {
    EffectObjects effects;
    RectTransform* canvas = RectTransform::Create("stageCutCanvas");
    canvas->gameObject()->AddComponent<Canvas>()->SetSortingOrder(kWipeCanvasOrder);
    RectTransform* image = Stretched("stageCut", canvas->transform());
    auto* cover = image->gameObject()->AddComponent<WipeImage>();
    cover->material = Material::Create("StageWipe");
    cover->SetColor(kWipeCover);
    cover->rimColor = kWipeRim;
    // The cover is stretched over its canvas above every panel, so as a raycast target it would
    // take the touches meant for the buttons below.
    cover->SetRaycastTarget(false);
    auto* wipe = image->gameObject()->AddComponent<Animator>();
    wipe->SetController(StageCutController());
    auto* stageCut = image->gameObject()->AddComponent<StageCut>();
    stageCut->_animator = wipe;
    // The image and StageCut must hold the same material, or what StageCut sets on it would not
    // show on the cover.
    stageCut->material = cover->material;
    // The field holds the Animator, not the StageCut component: callers start the wipe by its
    // trigger.
    effects.stageCut = wipe;

    effects.vfx_PaintEnd = Burst("vfx_PaintEnd", {0, 2, 0}, 80, Color::FromBytes(255, 214, 90),
                                 Color::FromBytes(255, 120, 160, 0));
    effects.vfx_GrassEnd = Burst("vfx_GrassEnd", {0, 2, 0}, 60, Color::FromBytes(140, 220, 120),
                                 Color::FromBytes(255, 255, 255, 0));
    effects.vfx_ExhibitEnd =
        Burst("vfx_ExhibitEnd", {0, 6, 0}, 100, Color::FromBytes(255, 240, 160),
              Color::FromBytes(255, 160, 80, 0));
    effects.sfx_brush = {ResourcesManager::Load<AudioClip>("Audio/sfx_brush"), 1.0f};
    return effects;
}

} // namespace pc
