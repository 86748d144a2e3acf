/*
 * Turns queued gestures into input for finger 0, one frame at a time. Feed runs the gesture at the
 * front: Run returns false when the gesture uses up this frame, and true when it is finished, so
 * that the next one starts within the same frame. step_ counts the frames the front gesture has
 * used, while down_ and at_ carry the finger's state from one gesture to the next.
 */
#include "app/autoplay/AutoplayHand.h"

#include <algorithm>
#include <cmath>

#include "app/ObjectPath.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace pc {

namespace {

// Real time advances by sums of frame deltas; this keeps a wait of exactly N frames exact.
constexpr double kTimeEpsilon = 1e-9;

double Now() {
    return Engine::Current().time().unscaledTime;
}

} // namespace

std::optional<glm::vec2> PressPoint(GameObject& object) {
    auto* button = object.GetComponent<Button>();
    auto* rect = object.GetComponent<RectTransform>();
    if (button == nullptr || rect == nullptr || !object.activeInHierarchy() ||
        !button->IsInteractable()) {
        return std::nullopt;
    }
    glm::vec2 point = rect->screenRect().center();
    // Another button may lie over the centre and would take the touch, so this one counts as not
    // pressable for now.
    if (Engine::Current().ui().ButtonAt(point) != button) {
        return std::nullopt;
    }
    return point;
}

GameObject* FindOneAlongPath(const std::string& path) {
    std::vector<GameObject*> found = FindObjectsAlongPath(path);
    // Several matches are treated like none, so a press waits until the path leads to exactly one
    // object.
    return found.size() == 1 ? found.front() : nullptr;
}

AutoplayHand::Gesture& AutoplayHand::Queue(Kind kind) {
    gestures_.emplace_back();
    gestures_.back().kind = kind;
    return gestures_.back();
}

void AutoplayHand::Press(std::string path) {
    // The path is searched anew at each call, so a button created after queueing is still found.
    PressObject([path = std::move(path)] { return FindOneAlongPath(path); });
}

void AutoplayHand::PressObject(ObjectFinder find) {
    Queue(Kind::Press).find = std::move(find);
}

void AutoplayHand::Down(Target at) {
    Queue(Kind::Down).target = std::move(at);
}

void AutoplayHand::Move(Target to, double seconds) {
    Gesture& move = Queue(Kind::Move);
    move.target = std::move(to);
    move.seconds = seconds;
}

void AutoplayHand::Up() {
    Queue(Kind::Up);
}

void AutoplayHand::Wait(double seconds) {
    Queue(Kind::Wait).seconds = seconds;
}

void AutoplayHand::WaitUntil(Condition condition) {
    Queue(Kind::Until).condition = std::move(condition);
}

void AutoplayHand::Clear() {
    gestures_.clear();
    step_ = 0;
    // The dropped queue may have held the matching Up, so a finger still down is lifted here.
    if (down_) {
        Input::InjectFingerUp(0);
        down_ = false;
    }
}

void AutoplayHand::Feed() {
    while (!gestures_.empty()) {
        if (!Run(gestures_.front())) {
            ++step_;
            return;
        }
        gestures_.pop_front();
        step_ = 0;
    }
}

bool AutoplayHand::Run(Gesture& gesture) {
    switch (gesture.kind) {
    case Kind::Press:
        return RunPress(gesture);
    case Kind::Down:
        // A Down that was placed takes one frame; on the next, step_ is 1 and the following
        // gesture begins.
        if (step_ > 0) {
            return true;
        }
        if (std::optional<glm::vec2> point = gesture.target()) {
            if (down_) {
                Input::InjectFingerUp(0);
            }
            Input::InjectFingerDown(0, *point);
            down_ = true;
            at_ = *point;
        } else {
            // Not placed yet: the next frame tries again.
            step_ = -1;
        }
        return false;
    case Kind::Move:
        return RunMove(gesture);
    case Kind::Up:
        if (step_ > 0 || !down_) {
            return true;
        }
        Input::InjectFingerUp(0);
        down_ = false;
        return false;
    case Kind::Wait:
        // The deadline is set once, when the wait reaches the front. At 1/60 s a frame, 0.05 s
        // uses up three frames and the next gesture runs on the fourth; zero seconds uses none.
        if (step_ == 0) {
            deadline_ = Now() + gesture.seconds;
        }
        return Now() + kTimeEpsilon >= deadline_;
    case Kind::Until:
        return gesture.condition();
    }
    return true;
}

bool AutoplayHand::RunPress(Gesture& gesture) {
    // Down and up one frame apart, as a tap; until the button can be pressed the hand waits.
    if (step_ == 0) {
        GameObject* object = gesture.find();
        std::optional<glm::vec2> point = object ? PressPoint(*object) : std::nullopt;
        // A press starts only with the finger up, so an earlier Down needs its Up queued before
        // it. Feed's increment turns -1 back into 0, which repeats the search next frame.
        if (!point || down_) {
            step_ = -1;
            return false;
        }
        Input::InjectFingerDown(0, *point);
        down_ = true;
        at_ = *point;
        return false;
    }
    if (step_ == 1) {
        Input::InjectFingerUp(0);
        down_ = false;
        return false;
    }
    return true;
}

bool AutoplayHand::RunMove(Gesture& gesture) {
    if (!down_) {
        return true;
    }
    // Asked again on every frame, so a moving target is followed. If it is lost, the move ends
    // early with the finger still down.
    std::optional<glm::vec2> to = gesture.target();
    if (!to) {
        return true;
    }
    if (step_ == 0) {
        moveFrom_ = at_;
        // For 0.1 s at 1/60 s a frame this gives 6 frames: step_ 0 goes a sixth of the way and
        // step_ 5 lands on the target. The minimum of 1 lets a zero-second move still reach it.
        moveFrames_ = std::max(1, static_cast<int>(std::lround(gesture.seconds / frameDelta_)));
    }
    if (step_ >= moveFrames_) {
        return true;
    }
    float t = static_cast<float>(step_ + 1) / static_cast<float>(moveFrames_);
    at_ = moveFrom_ + (*to - moveFrom_) * t;
    Input::InjectFingerMove(0, at_);
    return false;
}

} // namespace pc
