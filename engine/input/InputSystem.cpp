/*
 * Collects injected events and turns them, once per frame in Sample, into touches, key states and
 * a pointer. StartFrame clears what lasted one frame, Apply feeds in the queued events, and
 * FinishFrame derives movement and the pointer. An Apply step that returns false leaves its event
 * queued for the next frame, so quick changes are spread over frames instead of being lost.
 * touches_ and previousPositions_ are parallel and must grow and shrink together.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace pc {

namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// Injection

bool InputSystem::PassesTap(const InjectedInput& input) const {
    return !tap_.injected || tap_.injected(input);
}

void InputSystem::InjectFingerDown(int fingerId, glm::vec2 point) {
    if (!PassesTap({InjectedInput::Kind::FingerDown, fingerId, point})) {
        return;
    }
    // Checked after the tap, which therefore sees refused events too.
    if (fingerId < 0) {
        Log::Error(kNegativeFingerLog, fingerId);
        return;
    }
    queue_.push_back({EventKind::FingerDown, fingerId, point});
}

void InputSystem::InjectFingerMove(int fingerId, glm::vec2 point) {
    if (!PassesTap({InjectedInput::Kind::FingerMove, fingerId, point})) {
        return;
    }
    queue_.push_back({EventKind::FingerMove, fingerId, point});
}

void InputSystem::InjectFingerUp(int fingerId) {
    if (!PassesTap({InjectedInput::Kind::FingerUp, fingerId})) {
        return;
    }
    queue_.push_back({EventKind::FingerUp, fingerId});
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    int index = static_cast<int>(key);
    if (!PassesTap({down ? InjectedInput::Kind::KeyDown : InjectedInput::Kind::KeyUp, index})) {
        return;
    }
    // ApplyKey indexes keys_ without a check of its own, so bad values must stop here.
    if (index < 0 || index >= static_cast<int>(KeyCode::Count)) {
        Log::Error(kNoKeyCodeLog, index);
        return;
    }
    queue_.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, index});
}

void InputSystem::InjectWheel(glm::vec2 point, float notches) {
    if (!PassesTap({InjectedInput::Kind::Wheel, 0, point, notches})) {
        return;
    }
    pendingWheel_.point = point;
    // Turns before the next Sample add up at the latest point: 1 notch and then 0.5 give 1.5.
    pendingWheel_.notches += notches;
}

// The input step

void InputSystem::Sample() {
    if (tap_.sampling) {
        tap_.sampling();
    }
    StartFrame();
    wheel_ = std::exchange(pendingWheel_, {});
    std::vector<Event> waiting;
    std::vector<int> waitingFingers;
    std::vector<int> waitingKeys;
    for (const Event& event : queue_) {
        bool isKey = event.kind == EventKind::KeyDown || event.kind == EventKind::KeyUp;
        // Finger 0 and key 0 are different things with the same id, hence two lists.
        std::vector<int>& blocked = isKey ? waitingKeys : waitingFingers;
        // Once one event of a finger or key waits, its later ones wait behind it.
        if (Contains(blocked, event.id)) {
            waiting.push_back(event);
            continue;
        }
        // Down, up, down of one finger injected together take three frames: Began first, with the
        // up and the second down waiting; then Ended; then, with the old touch erased, Began
        // again.
        if (!Apply(event)) {
            waiting.push_back(event);
            blocked.push_back(event.id);
        }
    }
    queue_ = std::move(waiting);
    FinishFrame();
}

void InputSystem::StartFrame() {
    // Backwards, so that an erase does not shift entries still to be visited.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (IsOver(touches_[i].phase)) {
            touches_.erase(touches_.begin() + static_cast<ptrdiff_t>(i));
            previousPositions_.erase(previousPositions_.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        previousPositions_[i] = touches_[i].position;
        // Stands for "no change of up or down yet"; FinishFrame tells Moved from Stationary.
        touches_[i].phase = TouchPhase::Stationary;
    }
    if (!multiTouchEnabled_) {
        // After multi-touch is turned off, only the oldest touch goes on. The others show as
        // Canceled for this frame, and their ids are ignored until their fingers lift, so late
        // moves and ups raise no errors.
        for (size_t i = 1; i < touches_.size(); ++i) {
            touches_[i].phase = TouchPhase::Canceled;
            ignoredFingers_.push_back(touches_[i].fingerId);
        }
    }
    for (KeyState& key : keys_) {
        key.down = false;
        key.up = false;
    }
    // Saved before FinishFrame overwrites pointerHeld_.
    pointerWasHeld_ = pointerHeld_;
}

// False means the event must wait; true means it is done with, even if it was dropped.
bool InputSystem::Apply(const Event& event) {
    switch (event.kind) {
    case EventKind::FingerDown:
        return ApplyFingerDown(event.id, event.point);
    case EventKind::FingerMove:
        return ApplyFingerMove(event.id, event.point);
    case EventKind::FingerUp:
        return ApplyFingerUp(event.id);
    case EventKind::KeyDown:
    case EventKind::KeyUp:
        return ApplyKey(static_cast<size_t>(event.id), event.kind == EventKind::KeyDown);
    }
    return true;
}

bool InputSystem::ApplyFingerDown(int fingerId, glm::vec2 point) {
    Touch* touch = FindTouch(fingerId);
    if (touch != nullptr && IsOver(touch->phase) && !IsIgnored(fingerId)) {
        return false; // down again after lifting in this frame: the next frame begins it
    }
    if (touch != nullptr || IsIgnored(fingerId)) {
        Log::Error(kFingerAlreadyDownLog, fingerId);
        return true;
    }
    bool anotherHeld = std::any_of(touches_.begin(), touches_.end(),
                                   [](const Touch& t) { return !IsOver(t.phase); });
    // The finger stays ignored until it lifts, even if the held one goes first.
    if (!multiTouchEnabled_ && anotherHeld) {
        ignoredFingers_.push_back(fingerId);
        return true;
    }
    touches_.push_back({fingerId, point, glm::vec2(0), TouchPhase::Began});
    previousPositions_.push_back(point);
    return true;
}

bool InputSystem::ApplyFingerMove(int fingerId, glm::vec2 point) {
    if (IsIgnored(fingerId)) {
        return true;
    }
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        Log::Error(kMoveWithoutDownLog, fingerId);
        return true;
    }
    if (IsOver(touch->phase)) {
        return false;
    }
    touch->position = point;
    return true;
}

bool InputSystem::ApplyFingerUp(int fingerId) {
    if (IsIgnored(fingerId)) {
        std::erase(ignoredFingers_, fingerId);
        return true;
    }
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        Log::Error(kUpWithoutDownLog, fingerId);
        return true;
    }
    if (touch->phase == TouchPhase::Began || IsOver(touch->phase)) {
        return false; // a finger that began this frame ends in the next one
    }
    touch->phase = TouchPhase::Ended;
    return true;
}

bool InputSystem::ApplyKey(size_t index, bool down) {
    KeyState& key = keys_[index];
    // One change per key and frame: a press and release injected together show as down in one
    // frame and up in the next.
    if (key.down || key.up) {
        return false;
    }
    // A press of a held key or a release of a free one (focus changes, key repeat) is dropped.
    if (down && !key.held) {
        key.held = true;
        key.down = true;
    } else if (!down && key.held) {
        key.held = false;
        key.up = true;
    }
    return true;
}

void InputSystem::FinishFrame() {
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& touch = touches_[i];
        // Only the positions at the start and end of the frame count: a finger that moves away and
        // back stays Stationary.
        if (touch.phase == TouchPhase::Stationary && touch.position != previousPositions_[i]) {
            touch.phase = TouchPhase::Moved;
        }
        // A new touch may have moved since its down in the same frame; its delta is still 0.
        touch.deltaPosition = touch.phase == TouchPhase::Began
                                  ? glm::vec2(0)
                                  : touch.position - previousPositions_[i];
    }
    pointerHeld_ = std::any_of(touches_.begin(), touches_.end(),
                               [](const Touch& t) { return !IsOver(t.phase); });
    // A lifted finger is still in the list for its last frame, so its final position is kept once
    // the list is empty.
    if (!touches_.empty()) {
        pointerPosition_ = touches_.front().position;
    }
}

// Reading

bool InputSystem::GetKey(KeyCode key) const {
    auto index = static_cast<size_t>(key);
    // A negative key becomes a huge size_t and fails the bound, reading as not held.
    return index < keys_.size() && keys_[index].held;
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    auto index = static_cast<size_t>(key);
    return index < keys_.size() && keys_[index].down;
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    auto index = static_cast<size_t>(key);
    return index < keys_.size() && keys_[index].up;
}

// The pointer leads into the vector and is good only until touches_ gains or loses an entry.
Touch* InputSystem::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

bool InputSystem::IsIgnored(int fingerId) const {
    return Contains(ignoredFingers_, fingerId);
}

} // namespace pc
