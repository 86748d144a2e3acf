#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/KnifeCutController.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/GameSceneParts.h"

namespace pc {

namespace {

/// The route lies on the rug; the blade rides this high over it, its tip over the route point.
constexpr float kBladeHeight = 0.3f;
constexpr float kKnifeScale = 0.6f;
constexpr float kKnifeCentreToTip = 1.18f;
/// The outline drawn on the rug's back, and the cut over it, sit just off the grass layer
/// toward the viewer of the turned rug (the layer's local +z).
constexpr float kOutlineLift = 0.002f;
constexpr float kCutLift = 0.004f;
constexpr Color kOutlineTint = Color::FromBytes(120, 96, 200, 200);
constexpr Color kCutTint = Color::white();
/// The waste piece lies just over the cloth, under the grass layer, on the turned rug's side.
constexpr float kWasteLift = 0.003f;

/// A quad over the grass layer, the same size and texture mapping, drawing `texture` (set later
/// when null).
MeshRenderer* RugOverlay(const char* name, Transform* grass, float lift, const Color& tint) {
    GameObject* overlay = GameObject::Create(name, grass);
    overlay->transform()->SetLocalPosition({0, 0, lift});
    auto* renderer = overlay->AddComponent<MeshRenderer>();
    auto material = Material::Create("Transparent");
    material->SetMainTexture(Texture2D::Create(1, 1));
    material->SetColor(tint);
    renderer->SetMaterial(material);
    return renderer;
}

Transform* BuildKnife(Transform* knifeBase) {
    GameObject* knife = GameObject::Create("knife", knifeBase);
    GameObject* blade = GameObject::Create("knifeSprite", knife->transform());
    if (auto sprite = ResourcesManager::Load<Sprite>(ContentPaths::kKnife)) {
        blade->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    }
    // The route animation turns the knife to look along the route (its +z): the blade lies flat
    // behind the tip, pointing the way it goes.
    blade->transform()->SetLocalPosition({0, kBladeHeight, -kKnifeCentreToTip * kKnifeScale});
    blade->transform()->SetLocalRotation(Euler(90, 90, 0));
    blade->transform()->SetLocalScale(glm::vec3(kKnifeScale));
    return knife->transform();
}

} // namespace

void BuildKnifeStage(KnifeCutController& controller, const RugObjects& rug, Transform* knifeBase) {
    controller.knife = BuildKnife(knifeBase);
    controller.grassPlane = rug.paintPlaneRoot;
    controller.huakuang = rug.falldownRoot;
    controller.sfx_knifeCut = {ResourcesManager::Load<AudioClip>("Audio/sfx_knifeCut"), 1.0f};
    Transform* rugRoot = rug.paintPlaneRoot.Get();
    if (Transform* cloth = rugRoot != nullptr ? rugRoot->Find("rugCloth") : nullptr) {
        controller.cloth = cloth->GetComponent<MeshRenderer>();
        // Built as the cloth is, a child of the rug at the cloth's place, a little toward the
        // side the turned rug shows.
        GameObject* waste = GameObject::Create("knifeWaste", cloth->parent());
        waste->transform()->SetLocalPosition(cloth->localPosition() - glm::vec3(0, kWasteLift, 0));
        waste->transform()->SetLocalRotation(cloth->localRotation());
        waste->transform()->SetLocalScale(cloth->localScale());
        auto* renderer = waste->AddComponent<MeshRenderer>();
        auto material = Material::Create("Transparent");
        material->SetMainTexture(Texture2D::Create(1, 1));
        renderer->SetMaterial(material);
        waste->SetActive(false);
        controller.waste = renderer;
    } else {
        Log::Error("BuildKnifeStage: the rug has no cloth; the cut rug keeps its square");
    }
    if (MeshRenderer* grass = rug.mr_grass.Get()) {
        Transform* layer = grass->transform();
        controller.outlineView = RugOverlay("knifeOutline", layer, kOutlineLift, kOutlineTint);
        controller.cutLineView = RugOverlay("knifeCutLine", layer, kCutLift, kCutTint);
    }
}

} // namespace pc
