#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/AudioClipData.h"

// The areas of the game scene, each laid out by its own builder.
namespace pc {

class Animator;
class ChangeCounter;
class ExhibitStageController;
class GameObject;
class GrassCutController_R;
class GrassPlane;
class KnifeCutController;
class MeshRenderer;
class PaintCirclePoint;
class PaintStageController;
class PaintableTexture;
class ParticleSystem;
class RopeController;
class Transform;
class VcamController;
class VirtualCamera;

/// The layer of the rug's paint plane collider, which the tufting cursor moves on.
inline constexpr int kPaintPlaneLayer = 8;
/// The layer of the stencil areas' colliders, which the tufting rays test.
inline constexpr int kTriggerAreaLayer = 9;
/// The grass layer's layer: only the razor's decals paint into it.
inline constexpr int kGrassLayer = 10;

/// The rug and its frame.
struct RugObjects {
    Ref<Transform> paintPlaneRoot;
    Ref<Transform> falldownRoot;
    Ref<PaintableTexture> paintTexture;
    Ref<MeshRenderer> mr_grass;
    Ref<GrassPlane> grassPlane;
    Ref<ChangeCounter> _counter;
    /// Far-left, near-left, far-right, near-right, a little above the rug: 1 and 2 are the
    /// lower and upper corners of the clamps, 0 the origin of the fill grid.
    std::vector<Ref<Transform>> quadPos;
    Ref<Transform> quadCenter;
};

/// The rug (cloth, paint plane, grass layer, corner markers) under "paintPlaneRoot" at the
/// world origin, and the tufting frame beside it, tipped up on its hinge.
RugObjects BuildRug();

/// The knife stage over the turned rug: the knife under `knifeBase`, the outline and the cut
/// drawn on the rug's back, the rug and frame it moves at the end, its sound.
void BuildKnifeStage(KnifeCutController& controller, const RugObjects& rug, Transform* knifeBase);

/// The main camera with its brain, the nine virtual cameras and their switcher.
VcamController* BuildCameras();

/// The tufting stage's objects that other builders make: the cursor with the gun and the rope,
/// and the stage's virtual camera.
struct PaintStageRig {
    Ref<PaintCirclePoint> cursor;
    Ref<RopeController> rope;
    Ref<Animator> gunAnim;
    Ref<VirtualCamera> paintCamera;
};

/// The tufting stage over the rug: the area slots, the default mask, the outline, the counter,
/// the decals and the touch input, all wired into the controller.
void BuildPaintStage(PaintStageController& controller, const RugObjects& rug,
                     const PaintStageRig& rig);

struct EffectObjects {
    Ref<Animator> stageCut;
    Ref<ParticleSystem> vfx_PaintEnd;
    Ref<ParticleSystem> vfx_GrassEnd;
    Ref<ParticleSystem> vfx_ExhibitEnd;
    AudioClipData sfx_brush;
};

/// The stage wipe, the particle effects and the sounds.
EffectObjects BuildEffects();

/// The exhibit under `exhibitBase`: the backdrop, the six display objects (only the first shown),
/// the rug's root that is printed onto them, the anchor "womanAnchor" where the model stands,
/// the smoke, the photo camera and the photo canvas with its render targets. Returns the anchor
/// the model is to be built under (the controller's `woman` stays empty until she is).
Transform* BuildExhibitStage(ExhibitStageController& controller, GameObject& exhibitBase,
                             const RugObjects& rug);

/// The grass cut's razor rig under `grassBase` (the cut point, the razor, the sprays), its
/// decals and the finishing sweep's start, all handed to `controller`.
void BuildGrassStage(GrassCutController_R& controller, GameObject& grassBase);

/// The feel stage: its controller, the rug's place and the tabletop under it, the effect point
/// with its emoji, the pile's effect and the door from the exhibit stage.
void BuildFeelStage(const RugObjects& rug);

} // namespace pc
