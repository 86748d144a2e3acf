#pragma once

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace pc {

/// The running engine's input, in the shape game code expects. Everything read here is the
/// state sampled at the start of the current frame; injected events show from the next frame.
class Input {
public:
    // Touches

    static int touchCount();
    /// The touch at `index` (0 is the finger down longest); out of range logs an error and
    /// gives a Canceled touch of finger -1.
    static Touch GetTouch(int index);
    /// Off: only one finger at a time is reported (the one that came down first).
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // The primary pointer: the first finger (the desktop's mouse is finger 0). Only button 0
    // exists; other buttons always read false.

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// In logical screen points; where the last finger lifted while none is down.
    static glm::vec2 mousePosition();

    // Keys

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The key of a name as KeyCodeName writes it, ignoring case ("S", "space", "Escape", "7").
    static std::optional<KeyCode> ParseKeyCode(std::string_view name);

    // Injection: events queue up and take effect at the next frame's input step.

    static void InjectFingerDown(int fingerId, glm::vec2 point);
    static void InjectFingerMove(int fingerId, glm::vec2 point);
    static void InjectFingerUp(int fingerId);
    static void InjectKey(KeyCode key, bool down);
    /// A turn of the mouse wheel over a screen point (notches, positive away from the user).
    static void InjectWheel(glm::vec2 point, float notches);

    /// GetTouch's error, with the index asked for and the number of touches.
    static constexpr const char* kNoSuchTouchLog =
        "Input::GetTouch({}): there are {} touches; check Input::touchCount() first";
};

} // namespace pc
