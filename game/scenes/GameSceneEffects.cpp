#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/StageCut.h"
#include "game/scenes/GameSceneParts.h"

namespace pc {

namespace {

constexpr const char* kStageCutTrigger = "StageCut";
/// Length of the wipe that hides the turn-over of the rug.
constexpr float kStageCutSeconds = 1.2f;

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
    auto* wipe = GameObject::Create("stageCut")->AddComponent<Animator>();
    wipe->SetController(StageCutController());
    wipe->gameObject()->AddComponent<StageCut>()->_animator = wipe;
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
