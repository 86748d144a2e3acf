/*
 * Assembles what the tufting stage works on and stores it in the stage's controller. Quads laid
 * flat on the rug carry the area colliders and masks, and these masks and the default one all
 * target the rug's single paintable texture. The decals and touch input sit on the controller's
 * own object. The rug, cursor, rope, gun animator and camera must exist before this runs, because
 * it takes references to them and makes none of them itself.
 */
#include "engine/audio/AudioClip.h"
#include "engine/math/Rotation.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QuadCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/scenes/GameSceneParts.h"
#include "game/tufting/PaintCameraMove.h"
#include "game/tufting/PaintStageController.h"
#include "game/tufting/TriggerArea.h"

namespace pc {

namespace {

/// More slots than any level has areas.
constexpr int kAreaSlots = 8;
// The rug's own builder has its own constant of this value. Changing one alone would leave the
// areas and the outline out of step with the cloth.
constexpr float kRugSize = 10;
/// Heights over the rug's cloth: the areas' colliders above the paint plane, the outline over
/// the yarn (and, once the rug is turned over, under the cloth, out of sight).
constexpr float kAreaHeight = 0.015f;
constexpr float kOutlineHeight = 0.02f;
/// The fill decal covers the gaps of the fill grid (one world unit apart) at full strength.
constexpr float kFillDecalRadius = 1.0f;
constexpr float kDecalHardness = 0.8f;
/// The renderer of the area quads only carries the mask texture; it draws nothing.
constexpr const char* kAreaShader = "Transparent";

// The quarter turn about x lays the object's xy plane on the rug, so width and length are its x
// and y scale and z stays 1.
Transform* FlatOnRug(const char* name, Transform* parent, float height) {
    Transform* object = GameObject::Create(name, parent)->transform();
    object->SetLocalPosition({0, height, 0});
    object->SetLocalRotation(Euler(90, 0, 0));
    object->SetLocalScale({kRugSize, kRugSize, 1});
    return object;
}

// A slot starts inactive, and its mask and renderer are disabled as well, so activating the object
// later does not by itself turn the mask on.
TriggerArea* BuildArea(Transform* parent, PaintableTexture& rug) {
    GameObject* slot = FlatOnRug("TriggerArea", parent, kAreaHeight)->gameObject();
    slot->SetLayer(kTriggerAreaLayer);
    slot->AddComponent<QuadCollider>();
    auto* renderer = slot->AddComponent<MeshRenderer>();
    renderer->SetMaterial(Material::Create(kAreaShader));
    renderer->SetEnabled(false);
    auto* mask = slot->AddComponent<PaintMask>();
    mask->target = &rug;
    mask->SetEnabled(false);
    auto* area = slot->AddComponent<TriggerArea>();
    area->mask = mask;
    area->mr = renderer;
    slot->SetActive(false);
    return area;
}

// Each call adds another DecalPainter to the same owner. The two decals can be told apart only
// through the controller's fields, not by looking the component up.
DecalPainter* Decal(GameObject& owner, float radius) {
    auto* decal = owner.AddComponent<DecalPainter>();
    decal->radius = radius;
    decal->hardness = kDecalHardness;
    decal->layerMask = LayerMask::Of({kPaintPlaneLayer});
    return decal;
}

} // namespace

void BuildPaintStage(PaintStageController& controller, const RugObjects& rug,
                     const PaintStageRig& rig) {
    PaintableTexture* paint = rug.paintTexture.Get();
    Transform* root = rug.paintPlaneRoot.Get();
    GameObject& owner = *controller.gameObject();

    controller.triigerArea = LayerMask::Of({kTriggerAreaLayer});
    controller.paintPlaneLayer = LayerMask::Of({kPaintPlaneLayer});
    // The slots are appended, so building twice into the same controller would leave sixteen of
    // them, half under the older rug.
    for (int i = 0; i < kAreaSlots; ++i) {
        controller.sceneMasks.push_back(BuildArea(root, *paint));
    }
    auto* defaultMask = GameObject::Create("defaultMask", root)->AddComponent<PaintMask>();
    defaultMask->target = paint;
    controller.defaultMask = defaultMask;

    auto* outline =
        FlatOnRug("sp_outline", root, kOutlineHeight)->gameObject()->AddComponent<SpriteRenderer>();
    controller.sp_outline = outline;

    // The counter sits on the painted texture's object, not on the controller's as the decals do.
    auto* counter = paint->gameObject()->AddComponent<ChangeCounter>();
    counter->paintable = paint;
    controller._paintCounter = counter;

    controller.pointDecal = Decal(owner, 1.2f);
    controller.fillDecal = Decal(owner, kFillDecalRadius);

    auto* input = owner.AddComponent<PaintCameraMove>();
    input->paintCamera = rig.paintCamera;
    controller.paintCameraControl = input;

    controller.paintPointControl = rig.cursor;
    controller.rope = rig.rope;
    controller.gunAnim = rig.gunAnim;
    controller.sfx_tuftingLoop = {ResourcesManager::Load<AudioClip>("Audio/sfx_tuftingLoop"), 1.0f};
}

} // namespace pc
