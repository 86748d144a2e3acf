/*
 * Carries out script actions in order, injecting touches and keys into the engine's input and
 * checking or saving its state. Advance calls the current action's handler, moves on while
 * handlers report that they are done, and returns when a frame has to pass or an action fails. A
 * handler that injects input asks for a frame and reports that it is done on a later call, so the
 * next action starts after that frame. Advance has to be called once before each frame, since
 * moves count calls as frames.
 */
#include "app/ScriptRunner.h"

#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/ObjectPath.h"
#include "app/RugScreen.h"
#include "app/StateDump.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace pc {

namespace {

// Real time advances by sums of frame deltas; this keeps a wait of exactly N frames exact.
constexpr double kTimeEpsilon = 1e-9;
constexpr const char* kNoRug = "there is no rug on screen (no game scene or no main camera)";

} // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptAction> actions, double frameDelta)
    : actions_(std::move(actions)), frameDelta_(frameDelta) {}

double ScriptRunner::Now() const {
    return Engine::Current().time().unscaledTime;
}

// Handlers take a zero step_ as their first call, so it must be reset together with the index.
void ScriptRunner::Next() {
    ++index_;
    step_ = 0;
}

ScriptRunner::Step ScriptRunner::Fail(const ScriptAction& action, const std::string& why) {
    failure_ = fmt::format("line {}: {}: {}", action.line, action.source, why);
    return Step::Failed;
}

// Leaves the point unchanged when it returns false. A rug point is projected at the moment of the
// call, so the result does not follow the camera afterwards.
bool ScriptRunner::ScreenPoint(const ScriptAction& action, glm::vec2& point) const {
    if (!action.onRug) {
        point = action.point;
        return true;
    }
    std::optional<glm::vec2> onScreen = RugScreenPoint(action.point);
    if (!onScreen) {
        return false;
    }
    point = *onScreen;
    return true;
}

std::string ScriptRunner::FindTapPoint(const ScriptAction& action, glm::vec2& point) const {
    return ScreenPoint(action, point) ? "" : kNoRug;
}

std::string ScriptRunner::FindPressPoint(const ScriptAction& action, glm::vec2& point) const {
    std::vector<GameObject*> matches = FindObjectsAlongPath(action.text);
    if (matches.empty()) {
        return fmt::format("no active object lies along the path '{}'", action.text);
    }
    // An ambiguous path is refused rather than pressing the first match, and the message lists
    // each full path so the script can be made more exact.
    if (matches.size() > 1) {
        std::vector<std::string> paths;
        for (const GameObject* match : matches) {
            paths.push_back("'" + match->path() + "'");
        }
        return fmt::format("the path '{}' matches {} objects: {}", action.text, matches.size(),
                           fmt::join(paths, " and "));
    }
    GameObject* object = matches.front();
    auto* button = object->GetComponent<Button>();
    if (button == nullptr) {
        return fmt::format("'{}' has no button", object->path());
    }
    if (!button->IsInteractable()) {
        return fmt::format("the button '{}' is not interactable", object->path());
    }
    auto* rect = object->GetComponent<RectTransform>();
    if (rect == nullptr) {
        return fmt::format("the button '{}' has no layout rectangle", object->path());
    }
    point = rect->screenRect().center();
    UiSystem& ui = Engine::Current().ui();
    // The press goes through touch input, so the centre of the rectangle must hit this very
    // button; having the component and being interactable is not enough.
    if (ui.ButtonAt(point) == button) {
        return {};
    }
    if (Graphic* hit = ui.Raycast(point)) {
        return fmt::format("the button '{}' is covered by '{}'", object->path(),
                           hit->gameObject()->path());
    }
    return fmt::format("the button '{}' does not receive touches", object->path());
}

ScriptRunner::Status ScriptRunner::Advance() {
    while (index_ < actions_.size()) {
        switch (Run(actions_[index_])) {
        // No frame passes between actions that finish at once, so a `dump` followed by an `expect`
        // sees the same frame.
        case Step::Done:
            Next();
            continue;
        case Step::NeedsFrame:
            return Status::NeedsFrame;
        case Step::Failed:
            return Status::Failed;
        }
    }
    return Status::Finished;
}

ScriptRunner::Step ScriptRunner::Run(const ScriptAction& action) {
    switch (action.verb) {
    case ScriptVerb::Wait:
        return Wait(action);
    case ScriptVerb::Down:
        return FingerDown(action, 0);
    case ScriptVerb::Down2:
        return FingerDown(action, 1);
    case ScriptVerb::Up:
        return FingerUp(action, 0);
    case ScriptVerb::Up2:
        return FingerUp(action, 1);
    case ScriptVerb::Move:
        return Move(action);
    case ScriptVerb::Tap:
        return Tap(action);
    case ScriptVerb::Press:
        return Press(action);
    case ScriptVerb::Key:
        return Key(action);
    case ScriptVerb::KeyDown:
        return KeyChange(action, true);
    case ScriptVerb::KeyUp:
        return KeyChange(action, false);
    case ScriptVerb::Until:
        return Until(action);
    case ScriptVerb::Dump:
        return Dump(action);
    case ScriptVerb::Shot:
        return Shot(action);
    case ScriptVerb::Expect:
        return Expect(action);
    }
    return Fail(action, "unknown action");
}

// The first call sets the deadline and then tests it, so `wait 0` is done without taking a frame.
ScriptRunner::Step ScriptRunner::Wait(const ScriptAction& action) {
    if (step_++ == 0) {
        deadline_ = Now() + action.seconds;
    }
    return Now() + kTimeEpsilon >= deadline_ ? Step::Done : Step::NeedsFrame;
}

ScriptRunner::Step ScriptRunner::FingerDown(const ScriptAction& action, int finger) {
    // This test comes first because the call after the injection finds the finger marked down, and
    // would otherwise report it as already down.
    if (step_++ > 0) {
        return Step::Done;
    }
    if (fingerDown_[finger]) {
        return Fail(action, fmt::format("finger {} is already down", finger));
    }
    glm::vec2 point{0};
    if (!ScreenPoint(action, point)) {
        return Fail(action, kNoRug);
    }
    Input::InjectFingerDown(finger, point);
    fingerDown_[finger] = true;
    fingerAt_[finger] = point;
    return Step::NeedsFrame;
}

ScriptRunner::Step ScriptRunner::FingerUp(const ScriptAction& action, int finger) {
    // The second call must leave before the state check, which would now fail.
    if (step_++ > 0) {
        return Step::Done;
    }
    if (!fingerDown_[finger]) {
        return Fail(action, fmt::format("finger {} is not down", finger));
    }
    Input::InjectFingerUp(finger);
    fingerDown_[finger] = false;
    return Step::NeedsFrame;
}

ScriptRunner::Step ScriptRunner::Move(const ScriptAction& action) {
    if (step_ == 0) {
        if (!fingerDown_[0]) {
            return Fail(action, "finger 0 is not down (put it down first)");
        }
        // Start, target and frame count are fixed on the first call, so the path stays a straight
        // line even if the camera moves meanwhile.
        if (!ScreenPoint(action, moveTo_)) {
            return Fail(action, kNoRug);
        }
        moveFrom_ = fingerAt_[0];
        // With a frame delta of 0.02, 0.5 s gives 25 frames. A move of 0 s still gets one frame,
        // which jumps to the target; with a count of zero it would be done without moving.
        moveFrames_ = std::max(1, static_cast<int>(std::lround(action.seconds / frameDelta_)));
    }
    if (step_ >= moveFrames_) {
        return Step::Done;
    }
    // Counting first makes four frames give t = 0.25, 0.5, 0.75 and 1, so the last one lands on
    // the target.
    ++step_;
    float t = static_cast<float>(step_) / static_cast<float>(moveFrames_);
    fingerAt_[0] = moveFrom_ + (moveTo_ - moveFrom_) * t;
    Input::InjectFingerMove(0, fingerAt_[0]);
    return Step::NeedsFrame;
}

ScriptRunner::Step ScriptRunner::Tap(const ScriptAction& action) {
    return TapThrough(action, &ScriptRunner::FindTapPoint);
}

ScriptRunner::Step ScriptRunner::Press(const ScriptAction& action) {
    return TapThrough(action, &ScriptRunner::FindPressPoint);
}

ScriptRunner::Step ScriptRunner::TapThrough(const ScriptAction& action, PointFinder find) {
    // Down and up one frame apart, through the path a finger takes.
    if (step_ == 0) {
        if (fingerDown_[0]) {
            return Fail(action, "finger 0 is already down");
        }
        glm::vec2 point{0};
        // The point is looked up only on the first call, before anything is injected, so a failed
        // lookup leaves the finger up.
        std::string problem = (this->*find)(action, point);
        if (!problem.empty()) {
            return Fail(action, problem);
        }
        Input::InjectFingerDown(0, point);
    } else if (step_ == 1) {
        Input::InjectFingerUp(0);
    } else {
        return Step::Done;
    }
    ++step_;
    return Step::NeedsFrame;
}

ScriptRunner::Step ScriptRunner::Key(const ScriptAction& action) {
    // Down one frame, up the next.
    if (step_ >= 2) {
        return Step::Done;
    }
    Input::InjectKey(action.key, step_ == 0);
    ++step_;
    return Step::NeedsFrame;
}

// Unlike fingers, held keys are not recorded, so repeating `keydown` does not fail here.
ScriptRunner::Step ScriptRunner::KeyChange(const ScriptAction& action, bool down) {
    if (step_++ > 0) {
        return Step::Done;
    }
    Input::InjectKey(action.key, down);
    return Step::NeedsFrame;
}

ScriptRunner::Step ScriptRunner::Until(const ScriptAction& action) {
    if (step_++ == 0) {
        deadline_ = Now() + action.seconds;
    }
    // The condition is tested before the deadline, so one that becomes true on the last frame
    // still passes, and `until` with 0 seconds tests it once.
    DumpCheck check =
        CheckDumpCondition(BuildStateDump(DumpConditionField(action.condition)), action.condition);
    if (check.holds) {
        return Step::Done;
    }
    if (Now() + kTimeEpsilon >= deadline_) {
        return Fail(action, fmt::format("still not true after {} s ({} is {})", action.seconds,
                                        action.condition.path, check.actual));
    }
    return Step::NeedsFrame;
}

ScriptRunner::Step ScriptRunner::Dump(const ScriptAction& action) {
    return WriteStateDump(action.text) ? Step::Done : Fail(action, "the dump cannot be written");
}

ScriptRunner::Step ScriptRunner::Shot(const ScriptAction& action) {
    // Calling an empty std::function throws, so an unset writer is tested first and becomes an
    // ordinary failure.
    return screenshotWriter_ && screenshotWriter_(action.text)
               ? Step::Done
               : Fail(action, "the screenshot cannot be written");
}

// Tests once against the present state, without waiting as `until` does.
ScriptRunner::Step ScriptRunner::Expect(const ScriptAction& action) {
    DumpCheck check =
        CheckDumpCondition(BuildStateDump(DumpConditionField(action.condition)), action.condition);
    return check.holds ? Step::Done
                       : Fail(action, fmt::format("{} is {}", action.condition.path, check.actual));
}

} // namespace pc
