#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace pc {

/// One injection as it was asked for, before it is checked or queued.
struct InjectedInput {
    enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Wheel };
    Kind kind;
    /// The finger id, or the key as an int.
    int id = 0;
    glm::vec2 point{0};
    float notches = 0;
};

/// Watches the input on its way in (a run that is recorded or replayed): `injected` sees every
/// injection first and drops it by returning false; `sampling` runs at the start of every input
/// step, before the queued events are applied, and may inject the frame's events itself.
struct InputTap {
    std::function<bool(const InjectedInput&)> injected;
    std::function<void()> sampling;
};

/// The input of one run: injected finger and key events queue up and take effect together at
/// the frame's input step, so every reader sees one state for the whole frame. Each finger and
/// each key changes between up and down at most once per frame; a later change waits for the
/// next frame, so a press and release queued together still show as two frames.
class InputSystem {
public:
    // Injection (the platform layer, tests and scripted sessions)

    void InjectFingerDown(int fingerId, glm::vec2 point);
    void InjectFingerMove(int fingerId, glm::vec2 point);
    void InjectFingerUp(int fingerId);
    void InjectKey(KeyCode key, bool down);
    /// A turn of the mouse wheel over a screen point, in notches (positive away from the user).
    /// Turns queued within one frame add up; the point of the last one counts.
    void InjectWheel(glm::vec2 point, float notches);

    /// Replaces the tap; an empty tap lets every injection through.
    void SetTap(InputTap tap) { tap_ = std::move(tap); }

    /// The frame's input step: applies the queued events and works out the phases.
    void Sample();

    // The current frame

    /// The reported fingers in the order they came down.
    const std::vector<Touch>& touches() const { return touches_; }
    /// This frame's wheel turn: notches (0 for none) and the point it was over.
    struct WheelTurn {
        glm::vec2 point{0};
        float notches = 0;
    };
    const WheelTurn& wheel() const { return wheel_; }
    /// Off: a finger that comes down while another is held is not reported, and turning it off
    /// cancels every reported finger but the first. Takes effect at the next input step.
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    /// The primary pointer is held while any reported finger is down; it went down when the
    /// first of them came down and up when the last one lifted.
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerHeld_ && !pointerWasHeld_; }
    bool pointerUp() const { return !pointerHeld_ && pointerWasHeld_; }
    /// The first reported finger's position, or where the last finger was when none is down.
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    /// The errors of injections that make no sense, each with the finger id or key value.
    static constexpr const char* kNegativeFingerLog =
        "Input: finger ids are 0 or more; InjectFingerDown got {}";
    static constexpr const char* kNoKeyCodeLog = "Input: InjectKey got {}, which is no KeyCode";
    static constexpr const char* kFingerAlreadyDownLog =
        "Input: finger {} is already down; InjectFingerUp it first";
    static constexpr const char* kMoveWithoutDownLog =
        "Input: finger {} moved but is not down; InjectFingerDown it first";
    static constexpr const char* kUpWithoutDownLog =
        "Input: finger {} lifted but is not down; InjectFingerDown it first";

private:
    enum class EventKind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp };
    struct Event {
        EventKind kind;
        /// The finger id, or the key as an int.
        int id;
        glm::vec2 point{0};
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void StartFrame();
    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& event);
    bool ApplyFingerDown(int fingerId, glm::vec2 point);
    bool ApplyFingerMove(int fingerId, glm::vec2 point);
    bool ApplyFingerUp(int fingerId);
    bool ApplyKey(size_t index, bool down);
    void FinishFrame();
    Touch* FindTouch(int fingerId);
    bool IsIgnored(int fingerId) const;
    /// False when the tap drops the injection.
    bool PassesTap(const InjectedInput& input) const;

    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    /// Each reported finger's position at the end of the previous frame, by index of touches_.
    std::vector<glm::vec2> previousPositions_;
    /// Fingers held but not reported (came down while multi-touch was off, or cancelled).
    std::vector<int> ignoredFingers_;
    std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
    bool multiTouchEnabled_ = true;
    bool pointerHeld_ = false;
    bool pointerWasHeld_ = false;
    glm::vec2 pointerPosition_{0};
    WheelTurn wheel_;
    WheelTurn pendingWheel_;
    InputTap tap_;
};

} // namespace pc
