/*
 * Keeps one entry for each pressed pointer, identified by source and touch id, and passes its
 * events to Input under a finger id. Press assigns that id; Move and Release look it up and ignore
 * a pointer that is not down. The mouse and its mirror both use touch id 0 and differ by source.
 */
#include "engine/platform/DesktopTouches.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/LogicalScreen.h"

namespace pc {

void DesktopTouches::MouseDown(glm::vec2 point, bool ctrlHeld) {
    // Remembered so that pressing Ctrl later can place the mirror finger without a mouse event.
    mousePoint_ = point;
    Press(Source::Mouse, 0, point);
    if (ctrlHeld) {
        Press(Source::MouseMirror, 0, Mirror(point));
    }
}

void DesktopTouches::MouseMove(glm::vec2 point) {
    mousePoint_ = point;
    Move(Source::Mouse, 0, point);
    Move(Source::MouseMirror, 0, Mirror(point));
}

void DesktopTouches::MouseUp() {
    Release(Source::MouseMirror, 0);
    Release(Source::Mouse, 0);
}

void DesktopTouches::CtrlChanged(bool held) {
    if (!held) {
        Release(Source::MouseMirror, 0);
    } else if (Find(Source::Mouse, 0) != pointers_.end()) {
        Press(Source::MouseMirror, 0, Mirror(mousePoint_));
    }
}

void DesktopTouches::TouchDown(int64_t touchId, glm::vec2 point) {
    Press(Source::Touch, touchId, point);
}

void DesktopTouches::TouchMove(int64_t touchId, glm::vec2 point) {
    Move(Source::Touch, touchId, point);
}

void DesktopTouches::TouchUp(int64_t touchId) {
    Release(Source::Touch, touchId);
}

void DesktopTouches::Press(Source source, int64_t touchId, glm::vec2 point) {
    // A repeated press, such as Ctrl reported held again, keeps the finger already down.
    if (Find(source, touchId) != pointers_.end()) {
        return;
    }
    // With fingers 0 and 2 down, the new one becomes 1.
    int fingerId = 0;
    while (std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) { return p.fingerId == fingerId; })) {
        ++fingerId;
    }
    pointers_.push_back({source, touchId, fingerId});
    Input::InjectFingerDown(fingerId, point);
}

void DesktopTouches::Move(Source source, int64_t touchId, glm::vec2 point) {
    auto pointer = Find(source, touchId);
    if (pointer != pointers_.end()) {
        Input::InjectFingerMove(pointer->fingerId, point);
    }
}

void DesktopTouches::Release(Source source, int64_t touchId) {
    auto pointer = Find(source, touchId);
    if (pointer != pointers_.end()) {
        // The id is read before the erase, which invalidates the iterator.
        Input::InjectFingerUp(pointer->fingerId);
        pointers_.erase(pointer);
    }
}

std::vector<DesktopTouches::Pointer>::iterator DesktopTouches::Find(Source source,
                                                                    int64_t touchId) {
    return std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) {
        return p.source == source && p.touchId == touchId;
    });
}

// On a screen of 400 by 300, (100, 50) becomes (300, 250).
glm::vec2 DesktopTouches::Mirror(glm::vec2 point) {
    return LogicalScreen::size() - point;
}

} // namespace pc
