/*
 * Offers game code static calls for touches, pointer and keys, and passes them to the InputSystem
 * that CurrentInstance supplies, fetched anew on each call. Nothing is kept here: the reading
 * calls report what the system holds, and the Inject calls hand it events for its next Sample.
 * ParseKeyCode alone needs no running system.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

#include "engine/base/CurrentInstance.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"

namespace pc {

namespace {

InputSystem& System() {
    return CurrentInstance<InputSystem>::Get();
}

// This form of std::equal also compares lengths, so a mere prefix does not match. tolower gets
// unsigned values because a negative char would be undefined.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

int Input::touchCount() {
    return static_cast<int>(System().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    // Rejected before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error(kNoSuchTouchLog, index, touches.size());
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
    return System().multiTouchEnabled();
}

void Input::SetMultiTouchEnabled(bool enabled) {
    System().SetMultiTouchEnabled(enabled);
}

bool Input::GetMouseButtonDown(int button) {
    // Any other button yields false without asking the system.
    return button == 0 && System().pointerDown();
}

bool Input::GetMouseButton(int button) {
    return button == 0 && System().pointerHeld();
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && System().pointerUp();
}

glm::vec2 Input::mousePosition() {
    return System().pointerPosition();
}

bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}

bool Input::GetKey(KeyCode key) {
    return System().GetKey(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return System().GetKeyUp(key);
}

std::optional<KeyCode> Input::ParseKeyCode(std::string_view name) {
    // Tries the names in enum order, so the first of two equal ones would win.
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
        auto key = static_cast<KeyCode>(i);
        if (SameIgnoringCase(KeyCodeName(key), name)) {
            return key;
        }
    }
    return std::nullopt;
}

void Input::InjectFingerDown(int fingerId, glm::vec2 point) {
    System().InjectFingerDown(fingerId, point);
}

void Input::InjectFingerMove(int fingerId, glm::vec2 point) {
    System().InjectFingerMove(fingerId, point);
}

void Input::InjectFingerUp(int fingerId) {
    System().InjectFingerUp(fingerId);
}

void Input::InjectKey(KeyCode key, bool down) {
    System().InjectKey(key, down);
}

void Input::InjectWheel(glm::vec2 point, float notches) {
    System().InjectWheel(point, notches);
}

} // namespace pc
