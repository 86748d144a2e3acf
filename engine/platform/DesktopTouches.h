#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace pc {

/// Turns the desktop's pointers into finger injections (points in logical screen points):
/// - the mouse is a finger while its left button is held;
/// - holding Ctrl while the left button is held adds a second finger at the point mirrored
///   through the screen's centre, so one mouse can pinch (it lifts when Ctrl or the button is
///   released);
/// - each finger of a touch screen is a finger.
/// Each new finger takes the lowest id not in use, so a lone mouse or first touch is finger 0
/// and the Ctrl finger beside it is finger 1.
class DesktopTouches {
public:
    void MouseDown(glm::vec2 point, bool ctrlHeld);
    void MouseMove(glm::vec2 point);
    void MouseUp();
    void CtrlChanged(bool held);

    void TouchDown(int64_t touchId, glm::vec2 point);
    void TouchMove(int64_t touchId, glm::vec2 point);
    void TouchUp(int64_t touchId);

private:
    enum class Source { Mouse, MouseMirror, Touch };
    struct Pointer {
        Source source;
        int64_t touchId;
        int fingerId;
    };

    void Press(Source source, int64_t touchId, glm::vec2 point);
    void Move(Source source, int64_t touchId, glm::vec2 point);
    void Release(Source source, int64_t touchId);
    std::vector<Pointer>::iterator Find(Source source, int64_t touchId);
    static glm::vec2 Mirror(glm::vec2 point);

    std::vector<Pointer> pointers_;
    glm::vec2 mousePoint_{0};
};

} // namespace pc
