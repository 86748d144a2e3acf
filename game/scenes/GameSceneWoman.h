#pragma once

#include "engine/scene/Ref.h"

// The model and her outfit in the game scene.
namespace pc {

class DressupController;
class DressupWomanControl;
class GameObject;
class Transform;
class WomanControl;

/// One copy of the model.
struct WomanObjects {
    Ref<GameObject> root;
    Ref<WomanControl> control;
    Ref<DressupWomanControl> dressup;
};

/// A copy of the model under `parent` at its origin, facing -z, her feet about 3.4 units below
/// the root and her hair about 3 above: the five layers of pose 0, her animator with the six
/// pose states and "poseID", her WomanControl and DressupWomanControl.
WomanObjects BuildWoman(Transform* parent);

/// What BuildDressup makes.
struct DressupObjects {
    Ref<DressupController> controller;
    /// Beside the exhibit display; her control holds the character camera.
    WomanObjects woman;
    /// In a studio of its own, away from the stages, with the character camera on her.
    WomanObjects photoWoman;
};

/// The outfit's controller with its smoke, the model at `womanAnchor` beside the exhibit display
/// (mirrored, so her gestures point at the display), and the photograph's copy with the character
/// camera.
DressupObjects BuildDressup(Transform* womanAnchor);

} // namespace pc
