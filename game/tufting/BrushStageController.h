#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class DecalPainter;
class EventPayload;
class Transform;

/// Paints the rug with a brush point pushed across it by dragging: the drag moves the point by
/// its motion (not to where the pointer is), and every held frame paints a line from where the
/// point was to where it is now. Works only while isOnBrushStage is set; no stage switches it
/// on in this game.
class BrushStageController : public Component {
public:
    /// Paints the brush lines; can be empty (nothing is painted, logged once).
    Ref<DecalPainter> brushDecal;
    /// The point moved over the rug; can be empty (the brush does nothing, logged once).
    Ref<Transform> brushPoint;
    /// The brush answers the pointer only while set.
    bool isOnBrushStage = false;

    /// Follows the primary pointer: a press starts a drag, each held frame moves and paints.
    void InputHandler();
    /// Paints the line from the point's position at the start of this frame's move to its
    /// position now.
    void BrushPoint();
    /// Switches the brush on; the payload is ignored.
    void OnPaintStageEnd(const EventPayload& obj);
    /// Switches the brush off; the payload is ignored.
    void OnBrushStageEnd(const EventPayload& obj);

    /// Warned once, with the move per point used instead of the main controller's.
    static constexpr const char* kNoControllerLog =
        "BrushStageController: no MainGameController; the brush moves {} per point and is not "
        "kept on the rug";

protected:
    void Update() override;

private:
    /// Screen points to world units, and the rug clamp, from the main controller when there is
    /// one.
    float MoveCoeff();
    void ClampToRug();
    void StartDrag();

    /// The pointer position at the previous frame of the drag.
    glm::vec2 _lastMousePos{0};
    /// The brush position at the start of the current frame's move.
    glm::vec3 _lastBrushPos{0};
    /// A press has been seen since the brush was switched on, so _lastMousePos is this drag's.
    bool dragging_ = false;
    bool reportedNoController_ = false;
    bool reportedMissingParts_ = false;
};

} // namespace pc
