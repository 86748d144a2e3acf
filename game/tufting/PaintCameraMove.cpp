/*
 * Sorts the frame's touches into paint strokes, camera gestures and touches blocked by a widget.
 * InputHandler picks one step by touch count, and the steps share the press timer and the
 * blocking, painting and camera flags. The painting and camera flags hold each other off, so a
 * gesture keeps its kind until NoTouchStep resets them. Strokes leave through the three callbacks.
 */
#include "game/tufting/PaintCameraMove.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/HapticVibration.h"
#include "game/core/VelmoTools.h"
#include "game/tufting/TwoFingerGesture.h"

namespace pc {

namespace {

/// A single finger that travels further than this from where it came down, before a stroke
/// has begun, is moving the camera.
constexpr float kCameraSlopPixels = 10;

bool IsHeld(TouchPhase phase) {
    return phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}

} // namespace

void PaintCameraMove::SetCameraMoving(bool value) {
    _cameraMoving = value;
}

void PaintCameraMove::SetIsPainting(bool value) {
    // Only the change from idle to painting plays the haptic; setting true again during a stroke
    // is silent.
    if (value && !_isPainting) {
        HapticVibration::Instance().Haptic(HapticKind::LightImpact);
    }
    _isPainting = value;
}

void PaintCameraMove::Start() {
    if (VirtualCamera* camera = paintCamera.Get()) {
        oriCameraPos = camera->transform()->position();
        m_CameraOffset = oriCameraPos;
    }
}

void PaintCameraMove::InputHandler() {
    int touchCount = Input::touchCount();
    if (touchCount == 1) {
        SingleTouchStep();
    } else if (touchCount >= 2) {
        TwoTouchStep();
    } else {
        NoTouchStep();
    }
}

void PaintCameraMove::SingleTouchStep() {
    Touch touch = Input::GetTouch(0);
    // Also true when a second finger has just lifted: the remaining finger gets a new reference
    // point, so its distance is not measured from the two-finger gesture.
    if (touch.phase == TouchPhase::Began || !m_IsSingleFinger) {
        lastSingleTouchPosition = touch.position;
        isBlocking = VelmoTools::IsPointerOverUi();
    }
    if (IsHeld(touch.phase) && !isBlocking) {
        // Counts held frames only, not the one where the finger lands. With a press time of 0.3, a
        // total of exactly 0.3 still waits, and the next held frame starts the stroke.
        timer += Time::deltaTime();
        glm::vec2 delta = touch.position - lastSingleTouchPosition;
        // The press time is looked at first, so a finger that crosses the slop on the step
        // its press time runs out still starts a stroke.
        if (timer > pressingTimer && !cameraMoving() && !isPainting()) {
            SetIsPainting(true);
            if (onPaintingBegin) {
                onPaintingBegin(touch.position);
            }
        }
        if (glm::length(delta) > kCameraSlopPixels && !isPainting() && !cameraMoving()) {
            SetCameraMoving(true);
        }
        if (isPainting()) {
            RaisePainting(touch.position);
        }
    }
    m_IsSingleFinger = true;
}

void PaintCameraMove::TwoTouchStep() {
    TwoFingerGesture::Pair touches = *TwoFingerGesture::Current();
    if (touches.bothBegan()) {
        isBlocking = VelmoTools::IsPointerOverUi() ||
                     EventSystem::IsPointerOverGameObject(touches.second.fingerId);
    }
    // Passes the flag as the previous step left it, so it has to run before the flag is cleared
    // below.
    TwoFingerGesture::StartIfNewPair(*this, touches, m_IsSingleFinger);
    if (isBlocking) {
        return;
    }
    if (touches.anyMoved()) {
        // A second finger does not break a stroke under way; it goes on at the first finger's
        // position.
        if (isPainting()) {
            RaisePainting(touches.first.position);
        } else {
            SetCameraMoving(true);
            ScaleCamera();
        }
    }
    m_IsSingleFinger = false;
}

void PaintCameraMove::NoTouchStep() {
    // The end callback runs before the flag is cleared, so isPainting() is still true inside it.
    // The check also keeps idle frames from reporting an end again.
    if (isPainting() && onPaintingEnd) {
        onPaintingEnd();
    }
    _isPainting = false;
    SetCameraMoving(false);
    timer = 0;
    isBlocking = false;
}

void PaintCameraMove::RaisePainting(glm::vec2 position) const {
    if (onPainting) {
        onPainting(position);
    }
}

void PaintCameraMove::ResetCamera() {
    distance = 0;
    m_CameraOffset = oriCameraPos;
}

void PaintCameraMove::MoveCamera(glm::vec2 /*scenePos*/) {}

void PaintCameraMove::ApplyCameraMove() {}

void PaintCameraMove::ScaleCamera() {
    TwoFingerGesture::Pinch(*this, "PaintCameraMove.ScaleCamera");
}

} // namespace pc
