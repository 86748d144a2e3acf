/*
 * Drags a brush point across the rug and paints a line behind it. Update lets InputHandler run
 * only while the stage flag is set, and the two event handlers flip that flag. InputHandler starts
 * a drag through StartDrag, which records the pointer and brush positions that later frames
 * measure from. A held frame then saves the old brush position, moves the brush, paints and
 * clamps, in that order.
 */
#include "game/tufting/BrushStageController.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/scene/Transform.h"
#include "game/core/EventPayload.h"
#include "game/flow/MainGameController.h"

namespace pc {

namespace {

/// The drag scale when the scene has no main controller to ask (its own default).
constexpr float kDefaultMoveCoeff = 0.1f;

} // namespace

void BrushStageController::Update() {
    if (!isOnBrushStage) {
        // Forgetting the drag here sends a button still held at switch-on through StartDrag again.
        dragging_ = false;
        return;
    }
    InputHandler();
}

void BrushStageController::InputHandler() {
    Transform* brush = brushPoint.Get();
    if (brush == nullptr || !brushDecal) {
        if (!reportedMissingParts_) {
            Log::Error("BrushStageController: brushPoint and brushDecal must both be set");
            reportedMissingParts_ = true;
        }
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        StartDrag();
    } else if (Input::GetMouseButton(0)) {
        // Switched on in the middle of a hold: this frame starts the drag instead of moving the
        // brush by the whole distance from the last drag's end.
        if (!dragging_) {
            StartDrag();
            return;
        }
        // Must be read before Translate: BrushPoint paints from this position to the moved one.
        // Reading it anew each frame also makes the next line start where ClampToRug left the
        // brush.
        _lastBrushPos = brush->position();
        glm::vec2 mousePos = Input::mousePosition();
        glm::vec2 delta = mousePos - _lastMousePos;
        _lastMousePos = mousePos;
        // Pointer x drives the brush's own x axis and pointer y its own z axis. At the default
        // scale of 0.1, a motion of (20, 10) moves it by (2, 0, 1).
        brush->Translate(glm::vec3(delta.x, 0, delta.y) * MoveCoeff(), Space::Self);
        BrushPoint();
        ClampToRug();
    } else if (Input::GetMouseButtonUp(0)) {
        _lastMousePos = glm::vec2(0);
        dragging_ = false;
    }
}

void BrushStageController::StartDrag() {
    _lastMousePos = Input::mousePosition();
    _lastBrushPos = brushPoint->position();
    dragging_ = true;
}

void BrushStageController::BrushPoint() {
    DecalPainter* decal = brushDecal.Get();
    Transform* brush = brushPoint.Get();
    if (decal == nullptr || brush == nullptr) {
        return;
    }
    decal->HandleHitLine(!Input::GetMouseButton(0), 0, 1, 0, _lastBrushPos, brush->position(),
                         LookRotation(glm::vec3(0, -1, 0)));
}

void BrushStageController::OnPaintStageEnd(const EventPayload&) {
    isOnBrushStage = true;
}

void BrushStageController::OnBrushStageEnd(const EventPayload&) {
    isOnBrushStage = false;
}

float BrushStageController::MoveCoeff() {
    if (MainGameController* main = MainGameController::Instance()) {
        return main->moveCoeff();
    }
    if (!reportedNoController_) {
        Log::Warning(kNoControllerLog, kDefaultMoveCoeff);
        reportedNoController_ = true;
    }
    return kDefaultMoveCoeff;
}

// Needs a set brushPoint, which InputHandler has checked before it gets here. Without a main
// controller the position is left as it is.
void BrushStageController::ClampToRug() {
    if (MainGameController* main = MainGameController::Instance()) {
        main->ClampMove(*brushPoint);
    }
}

} // namespace pc
