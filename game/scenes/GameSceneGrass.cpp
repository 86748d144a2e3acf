/*
 * Equips the grass-cutting controller with two ways to shave the pile: a razor moved by hand and a
 * wide automatic sweep. The razor hangs under the grass base as a chain of cut point, razor base
 * and sprite, with four fluff sprays on the razor base. The sweep has its own point outside that
 * chain. Each way has its own decal painter, and both painters sit on the controller's object and
 * mark only the grass layer.
 */
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/GrassCutController_R.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/GameSceneParts.h"

namespace pc {

namespace {

/// The razor rides just above the turned rug, starting at its centre.
constexpr glm::vec3 kRazorStart{0, 0.05f, 0};
constexpr float kRazorScale = 0.85f;
/// Drawn over the rug.
constexpr int kRazorOrder = 20;
/// The razor's head, as wide as the sprite's blade.
constexpr float kShaveRadius = 0.9f;
/// The sweep starts off the rug's left edge and runs across it, wide enough to reach both
/// edges in one pass.
constexpr glm::vec3 kSweepStart{-7.5f, 0.05f, 0};
constexpr float kSweepRadius = 5.6f;

DecalPainter* ShavingDecal(GameObject& owner, float radius, float hardness) {
    auto* decal = owner.AddComponent<DecalPainter>();
    decal->radius = radius;
    decal->hardness = hardness;
    decal->color = Color::white();
    decal->layerMask = LayerMask::Of({kGrassLayer});
    return decal;
}

/// Fluff thrown up from under the razor's head while it shaves.
ParticleSystem* Spray(Transform* parent, const char* name, const glm::vec3& offset,
                      const Color& colour) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(offset);
    auto* particles = object->AddComponent<ParticleSystem>();
    ParticleSettings& settings = particles->settings;
    settings.playOnAwake = false;
    settings.looping = true;
    // At 28 a second for 0.55 seconds, a spray keeps about 15 particles alive, well under its cap
    // of 120.
    settings.emissionRate = 28;
    settings.lifetime = 0.55f;
    settings.startSpeed = 3.2f;
    settings.startSize = 0.16f;
    settings.startColor = colour;
    // Same colour with zero alpha, so the fluff fades without shifting its tint.
    settings.endColor = Color(colour.r, colour.g, colour.b, 0);
    settings.gravity = {0, -9, 0};
    settings.shape = ParticleShape::Sphere;
    settings.radius = 0.35f;
    settings.maxParticles = 120;
    return particles;
}

} // namespace

void BuildGrassStage(GrassCutController_R& controller, GameObject& grassBase) {
    GameObject* point = GameObject::Create("grassCutPoint", grassBase.transform());
    point->transform()->SetPosition(kRazorStart);
    controller.grassCutPoint = point->transform();

    GameObject* razor = GameObject::Create("razorBase", point->transform());
    controller.razorBase = razor->transform();
    GameObject* model = GameObject::Create("razorModel", razor->transform());
    model->transform()->SetLocalPosition({0, 0.05f, 0});
    model->transform()->SetLocalRotation(Euler(90, 0, 0));
    // Turn and scale go on the model alone. The sprays hang on the razor base, so their offsets
    // stay in unturned, unscaled units.
    model->transform()->SetLocalScale(glm::vec3(kRazorScale));
    // Without the sprite the razor is merely invisible; the points, sprays and painters are still
    // wired.
    if (auto sprite = ResourcesManager::Load<Sprite>(ContentPaths::kRazor)) {
        auto* renderer = model->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingOrder(kRazorOrder);
    }

    Transform* head = razor->transform();
    controller.grassCutVFX =
        Spray(head, "grassCutVFX", {-0.5f, 0.2f, 0.6f}, Color::FromBytes(255, 248, 232));
    controller.grassCutVFX2 =
        Spray(head, "grassCutVFX2", {0.5f, 0.2f, 0.6f}, Color::FromBytes(250, 226, 200));
    controller.grassCutVFX3 =
        Spray(head, "grassCutVFX3", {-0.3f, 0.2f, -0.4f}, Color::FromBytes(236, 240, 248));
    controller.grassCutVFX4 =
        Spray(head, "grassCutVFX4", {0.3f, 0.2f, -0.4f}, Color::FromBytes(255, 236, 240));
    controller.grassCutBase = &grassBase;

    GameObject* sweep = GameObject::Create("autoCutPoint");
    sweep->transform()->SetPosition(kSweepStart);
    // Forward is turned to +x, the way from the start at x = -7.5 across the rug.
    sweep->transform()->SetRotation(LookRotation({1, 0, 0}));
    controller.autoCutPoint = sweep->transform();

    // Two painters of one type share this object, so a lookup by type could not tell them apart;
    // use the controller's fields.
    controller.grassCutDecal = ShavingDecal(*controller.gameObject(), kShaveRadius, 0.75f);
    controller.autoCutDecal = ShavingDecal(*controller.gameObject(), kSweepRadius, 0.9f);
}

} // namespace pc
