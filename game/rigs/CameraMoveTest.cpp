/*
 * Turns touches into painting, panning and pinching. Update handles the touches and changes the
 * offset point and `distance`, and LateUpdate then places the camera from both. Painting and
 * camera movement exclude each other: whichever starts first blocks the other until all fingers
 * are lifted.
 */
#include "game/rigs/CameraMoveTest.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/paint/ScreenPainter.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/HapticVibration.h"
#include "game/tufting/TwoFingerGesture.h"

namespace pc {

namespace {

/// Screen points are taken this far behind the camera, so the pan runs against the finger.
constexpr float kPanDepth = -1;

} // namespace

void CameraMoveTest::SetIsPainting(bool value) {
    // M_InputHandler calls this on every still frame once the hold is long enough, so the haptic
    // is tied to the change from false to true.
    if (value && !_isPainting) {
        HapticVibration::Instance().Haptic(HapticKind::LightImpact);
    }
    _isPainting = value;
    if (ScreenPainter* painter = paintDecal.Get()) {
        painter->SetEnabled(value);
    }
}

void CameraMoveTest::Awake() {
    m_Camera = GetComponent<Camera>();
    if (!m_Camera) {
        Log::Error("CameraMoveTest on '{}': add a Camera to the same object", gameObject()->path());
    }
}

void CameraMoveTest::Start() {
    oriCameraPos = transform()->position();
    // The offset starts at the camera's own position, so the first LateUpdate puts the camera
    // `distance` behind where it was placed.
    m_CameraOffset = oriCameraPos;
    SetIsPainting(false);
}

void CameraMoveTest::LateUpdate() {
    if (m_Camera) {
        transform()->SetPosition(m_CameraOffset - transform()->forward() * distance);
    }
}

Touch CameraMoveTest::TakeSingleTouch() {
    Touch touch = Input::GetTouch(0);
    // Without the second condition, the finger left over from a pinch would pan from the old
    // midpoint and make the view jump.
    if (touch.phase == TouchPhase::Began || !m_IsSingleFinger) {
        lastSingleTouchPosition = touch.position;
    }
    return touch;
}

void CameraMoveTest::M_InputHandler() {
    int touchCount = Input::touchCount();
    if (touchCount == 1) {
        Touch touch = TakeSingleTouch();
        if (touch.phase == TouchPhase::Stationary) {
            // Still frames add up until no finger is left. At 0.04 s a frame, seven give 0.28 and
            // the eighth gives 0.32, which passes the default 0.3 and starts painting.
            timer += Time::deltaTime();
            if (timer > pressingTimer && !cameraMoving()) {
                SetIsPainting(true);
            }
        }
        if (touch.phase == TouchPhase::Moved && !isPainting()) {
            SetCameraMoving(true);
            MoveCamera(touch.position);
        }
        m_IsSingleFinger = true;
    } else if (touchCount >= 2) {
        TwoFingerGesture::Pair touches = *TwoFingerGesture::Current();
        TwoFingerGesture::StartIfNewPair(*this, touches, m_IsSingleFinger);
        if (touches.anyMoved() && !isPainting()) {
            // Also keeps a finger that stays down after the pinch from starting to paint.
            SetCameraMoving(true);
            ScaleCamera();
            MoveCamera(touches.midpoint());
        }
        m_IsSingleFinger = false;
    } else {
        SetIsPainting(false);
        SetCameraMoving(false);
        timer = 0;
    }
}

void CameraMoveTest::InputHandler() {
    int touchCount = Input::touchCount();
    if (touchCount == 1) {
        Touch touch = TakeSingleTouch();
        if (touch.phase == TouchPhase::Moved) {
            MoveCamera(touch.position);
        }
        m_IsSingleFinger = true;
    } else if (touchCount >= 2) {
        TwoFingerGesture::Pair touches = *TwoFingerGesture::Current();
        TwoFingerGesture::StartIfNewPair(*this, touches, m_IsSingleFinger);
        if (touches.anyMoved()) {
            ScaleCamera();
        }
        m_IsSingleFinger = false;
    }
}

void CameraMoveTest::MoveCamera(glm::vec2 scenePos) {
    Camera* camera = m_Camera.Get();
    if (camera == nullptr) {
        return;
    }
    // The negative depth mirrors both points through the camera, so `to - from` points against the
    // finger.
    glm::vec3 from = camera->ScreenToWorldPoint({lastSingleTouchPosition, kPanDepth});
    glm::vec3 to = camera->ScreenToWorldPoint({scenePos, kPanDepth});
    glm::vec3 step = to - from;
    step.y = 0;
    // The step was measured at depth 1 and is scaled by the camera's height: a step of 0.02 at
    // height 10 moves the offset by 0.2. With y zeroed, the pan never changes the offset's height.
    m_CameraOffset += step * transform()->position().y;
    m_CameraOffset.x = glm::clamp(m_CameraOffset.x, xMin, xMax);
    m_CameraOffset.z = glm::clamp(m_CameraOffset.z, zMin, zMax);
    // Advances even when the clamp swallowed the step, so dragging back from a border moves the
    // view at once.
    lastSingleTouchPosition = scenePos;
}

void CameraMoveTest::ScaleCamera() {
    TwoFingerGesture::Pinch(*this, "CameraMoveTest.ScaleCamera");
}

} // namespace pc
