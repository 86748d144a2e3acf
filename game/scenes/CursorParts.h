#pragma once

#include "engine/scene/Ref.h"

// The tufting cursor, the yarn gun and the rope, laid out by their own builder.
namespace pc {

class Animator;
class PaintCirclePoint;
class RopeController;
class Transform;

struct CursorObjects {
    /// The cursor; its object's position is the tuft point, at the rug's centre to begin with.
    Ref<PaintCirclePoint> cursor;
    /// The gun, carried by the cursor with its needle at the tuft point.
    Ref<Transform> gun;
    /// The gun's animation: bool "Painting" moves it between "Idle" and "Tufting".
    Ref<Animator> gunAnim;
    /// The yarn rope from its cone beyond the rug's far-right corner to the back of the gun.
    Ref<RopeController> rope;
};

/// Builds the cursor (dot, frame ring and the two progress ring layers lying on the rug), the
/// gun on it and the rope under `parent` (null: scene roots).
CursorObjects BuildCursor(Transform* parent);

} // namespace pc
