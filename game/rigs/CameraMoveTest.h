#pragma once

#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Camera;
class ScreenPainter;

/// A free camera rig for trying out the tufting on its own, on the object of a Camera: one
/// finger held still paints through the screen painter, one finger dragged pans the camera
/// over the ground, two fingers pan and pinch-zoom. Unlike PaintCameraMove it really moves its
/// camera: every frame after the updates the camera sits `distance` back along its forward
/// from the offset point.
class CameraMoveTest : public Component {
public:
    /// Paints under the finger; enabled exactly while painting. Can be empty.
    Ref<ScreenPainter> paintDecal;
    /// Seconds a single finger must be held still before painting starts.
    float pressingTimer = 0.3f;
    /// The camera's distance back along its forward from the offset point.
    float distance = 10;
    /// Pinch sensitivity.
    float scaleFactor = 1;
    /// Clamp of `distance`.
    float maxDistance = 30, minDistance = 5;
    /// The two fingers at the previous pinch step.
    glm::vec2 oldPosition1{0}, oldPosition2{0};
    /// The previous pan point.
    glm::vec2 lastSingleTouchPosition{0};
    /// The point the camera looks from before `distance` is applied.
    glm::vec3 m_CameraOffset{0};
    /// The camera's position before the first frame.
    glm::vec3 oriCameraPos{0};
    /// Clamp of the offset's x and z.
    float xMin = -100, xMax = 100, zMin = -100, zMax = 100;

    /// A pan or pinch is in progress.
    bool cameraMoving() const { return _cameraMoving; }
    void SetCameraMoving(bool value) { _cameraMoving = value; }
    /// Painting is in progress; the painter is enabled to match, and starting plays a light
    /// haptic.
    bool isPainting() const { return _isPainting; }
    void SetIsPainting(bool value);

    /// The plain variant of the input step: a single finger pans, two fingers pinch. The rig
    /// itself runs M_InputHandler.
    void InputHandler();
    /// Pans from the previous pan point to `scenePos`: the ground follows the finger, the more
    /// the higher the camera.
    void MoveCamera(glm::vec2 scenePos);
    /// One pinch step of the first two fingers: spreading them brings the camera closer.
    void ScaleCamera();

protected:
    void Awake() override;
    void Start() override;
    void Update() override { M_InputHandler(); }
    void LateUpdate() override;

private:
    void M_InputHandler();
    /// The only touch; a new one (or the one left of two) is where the pan starts from.
    Touch TakeSingleTouch();

    /// The camera on this object. Empty when the object has none (logged at Awake).
    Ref<Camera> m_Camera;
    bool _cameraMoving = false;
    bool _isPainting = false;
    /// Seconds the single finger has been held still.
    float timer = 0;
    /// The previous processed frame had exactly one touch.
    bool m_IsSingleFinger = false;
};

} // namespace pc
