/*
 * Assembles the game scene in code and wires its objects together. BuildStages creates the stage
 * roots and their controllers first, because the later steps reach them through the main
 * controller. The rug is then built once, and its references go both to the main controller and to
 * the stage builders. The exhibit, woman, cursor, paint stage and effects follow, each using what
 * the earlier steps returned.
 */
#include "game/scenes/GameScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelBase.h"
#include "game/core/ResourcesManager.h"
#include "game/exhibit/ExhibitStageController.h"
#include "game/finishing/GrassCutController_R.h"
#include "game/finishing/KnifeCutController.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/MainGameController.h"
#include "game/flow/VcamController.h"
#include "game/scenes/CursorParts.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/GameSceneWoman.h"
#include "game/tufting/PaintStageController.h"

namespace pc {

namespace {

/// Where the exhibit stage is set up, away from the rug's place; camera 8 looks at it.
constexpr glm::vec3 kExhibitPlace{0, 0, 40};

// Sets the active state before the stage's content is added, so whatever is built under an
// inactive root stays inactive until that root is switched on.
GameObject* StageRoot(const char* name, bool active) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(active);
    return root;
}

// Each controller sits on an object of its own, outside its stage root, so switching a root off
// doesn't deactivate its controller. The knife and grass roots start off; the paint and exhibit
// roots start on.
void BuildStages(MainGameController& main) {
    GameObject* paintBase = StageRoot("paintStageBase", true);
    main.paintStageBase = paintBase;
    main.paintStageController =
        GameObject::Create("paintStageController")->AddComponent<PaintStageController>();

    GameObject* knifeBase = StageRoot("knifeCutBase", false);
    main.knifeCutBase = knifeBase;
    main.knifeCutController =
        GameObject::Create("knifeCutController")->AddComponent<KnifeCutController>();

    GameObject* grassBase = StageRoot("grassStageBase", false);
    main.grassStageBase = grassBase;
    auto* grass = GameObject::Create("grassStageController")->AddComponent<GrassCutController_R>();
    grass->sfx_razorLoop = {ResourcesManager::Load<AudioClip>("Audio/sfx_razorLoop"), 1.0f};
    BuildGrassStage(*grass, *grassBase);
    main.grassStageController = grass;

    GameObject* exhibitBase = StageRoot("exhibitStageBase", true);
    // The exhibit root is active from the start, and the 40 units along z keep it apart from the
    // rug's place.
    exhibitBase->transform()->SetPosition(kExhibitPlace);
    main.exhibitStageBase = exhibitBase;
    main.exhibitStageController =
        GameObject::Create("exhibitStageController")->AddComponent<ExhibitStageController>();
    GameObject* guide = GameObject::Create("guidePos1");
    guide->transform()->SetPosition({0, 0.5f, -2});
    main.guidePos1 = guide->transform();
}

} // namespace

void BuildGameScene(Scene&) {
    GameObject::Create("LevelBase")->AddComponent<LevelBase>();
    VcamController* vcams = BuildCameras();

    auto* main = GameObject::Create("MainGameController")->AddComponent<MainGameController>();
    BuildStages(*main);

    // One bundle of references serves the main controller and the knife, exhibit, paint and feel
    // builders, so all of them work on the same rug.
    RugObjects rug = BuildRug();
    main->paintPlaneRoot = rug.paintPlaneRoot;
    main->falldownRoot = rug.falldownRoot;
    main->paintTexture = rug.paintTexture;
    main->mr_grass = rug.mr_grass;
    main->grassPlane = rug.grassPlane;
    main->_counter = rug._counter;
    main->quadPos = rug.quadPos;
    main->quadCenter = rug.quadCenter;
    BuildKnifeStage(*main->knifeCutController, rug, main->knifeCutBase->transform());
    // Returns the anchor the woman is built under, so this must come before BuildDressup.
    Transform* womanAnchor =
        BuildExhibitStage(*main->exhibitStageController, *main->exhibitStageBase, rug);
    main->exhibitStageController->woman = BuildDressup(womanAnchor).woman.control;

    // After the controller: the rope end follows the gun in the same frame the cursor moves.
    CursorObjects cursor = BuildCursor(main->paintStageBase->transform());
    // Gathers what the paint stage needs from two builders: the cursor, rope and gun animation,
    // and the camera at index kPaintVcam, which BuildCameras must already have put in allVcams.
    PaintStageRig paintRig;
    paintRig.cursor = cursor.cursor;
    paintRig.rope = cursor.rope;
    paintRig.gunAnim = cursor.gunAnim;
    paintRig.paintCamera = vcams->allVcams[kPaintVcam];
    BuildPaintStage(*main->paintStageController, rug, paintRig);

    // The effects are built apart from the stages, and the main controller receives the references
    // to them here.
    EffectObjects effects = BuildEffects();
    main->stageCut = effects.stageCut;
    main->vfx_PaintEnd = effects.vfx_PaintEnd;
    main->vfx_GrassEnd = effects.vfx_GrassEnd;
    main->vfx_ExhibitEnd = effects.vfx_ExhibitEnd;
    main->sfx_brush = effects.sfx_brush;
    BuildFeelStage(rug);
}

} // namespace pc
