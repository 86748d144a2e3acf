#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class VirtualCamera;

/// The tufting stage's touch input: turns the touches into the start, the course and the end
/// of a stroke. A single finger held on the rug, within 10 px of where it came down, for longer
/// than the press time starts a stroke; a finger that travels further first, or a second
/// finger, makes the touch a camera gesture, and a touch that starts on a widget is ignored;
/// either way no stroke starts until every finger has lifted. The paint stage controller runs
/// InputHandler once per frame; the component has no frame step of its own and, despite its
/// name, moves no camera.
class PaintCameraMove : public Component {
public:
    /// Zoom value driven by pinches; nothing reads it.
    float distance = 0;
    /// Pinch sensitivity.
    float scaleFactor = 1;
    /// A stroke begins at this screen point. Can be empty.
    std::function<void(glm::vec2)> onPaintingBegin;
    /// The stroke goes on at this screen point. Can be empty.
    std::function<void(glm::vec2)> onPainting;
    /// The stroke ended. Can be empty.
    std::function<void()> onPaintingEnd;
    /// Clamp of `distance`.
    float maxDistance = 30;
    float minDistance = 5;
    /// The two fingers' positions at the previous pinch step.
    glm::vec2 oldPosition1{0}, oldPosition2{0};
    /// Where the current single touch came down (or the two fingers' midpoint).
    glm::vec2 lastSingleTouchPosition{0};
    /// Set at start and on reset; applied nowhere.
    glm::vec3 m_CameraOffset{0};
    /// The paint camera's position before the first frame.
    glm::vec3 oriCameraPos{0};
    /// The stage's virtual camera, whose position Start records. Can be empty.
    Ref<VirtualCamera> paintCamera;
    /// The previous processed step had exactly one touch.
    bool m_IsSingleFinger = false;
    /// Seconds a single finger must be held before a stroke may begin.
    float pressingTimer = 0.3f;
    /// Seconds the current touch has spent moving or stationary.
    float timer = 0;
    /// The current touch came down over a widget.
    bool isBlocking = false;

    /// The current touch is a camera gesture.
    bool cameraMoving() const { return _cameraMoving; }
    void SetCameraMoving(bool value);
    /// A stroke is in progress. Starting one plays a light haptic.
    bool isPainting() const { return _isPainting; }
    void SetIsPainting(bool value);

    /// One input step over the frame's touches.
    void InputHandler();
    /// Forgets the zoom and puts the offset back at the recorded camera position.
    void ResetCamera();
    /// Does nothing: the stage camera stays where the scene put it.
    void MoveCamera(glm::vec2 scenePos);
    /// Does nothing.
    void ApplyCameraMove();
    /// Always 0.
    float GetCameraScaleRatio() const { return 0; }
    /// One pinch step of the first two fingers; the result goes to `distance` only.
    void ScaleCamera();

protected:
    void Start() override;

private:
    void SingleTouchStep();
    void TwoTouchStep();
    void NoTouchStep();
    void RaisePainting(glm::vec2 position) const;

    bool _cameraMoving = false;
    bool _isPainting = false;
};

} // namespace pc
