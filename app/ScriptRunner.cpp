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

void ScriptRunner::Next() {
    ++index_;
    step_ = 0;
}

ScriptRunner::Status ScriptRunner::Fail(const ScriptAction& action, const std::string& why) {
    failure_ = fmt::format("line {}: {}: {}", action.line, action.source, why);
    return Status::Failed;
}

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

std::string ScriptRunner::FindPressPoint(const ScriptAction& action, glm::vec2& point) const {
    std::vector<GameObject*> matches = FindObjectsAlongPath(action.text);
    if (matches.empty()) {
        return fmt::format("no active object lies along the path '{}'", action.text);
    }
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
        const ScriptAction& action = actions_[index_];
        int finger = action.verb == ScriptVerb::Down2 || action.verb == ScriptVerb::Up2 ? 1 : 0;
        switch (action.verb) {
        case ScriptVerb::Wait:
            if (step_++ == 0) {
                deadline_ = Now() + action.seconds;
            }
            if (Now() + kTimeEpsilon >= deadline_) {
                Next();
                continue;
            }
            return Status::NeedsFrame;

        case ScriptVerb::Down:
        case ScriptVerb::Down2:
            if (step_++ == 0) {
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
                return Status::NeedsFrame;
            }
            Next();
            continue;

        case ScriptVerb::Up:
        case ScriptVerb::Up2:
            if (step_++ == 0) {
                if (!fingerDown_[finger]) {
                    return Fail(action, fmt::format("finger {} is not down", finger));
                }
                Input::InjectFingerUp(finger);
                fingerDown_[finger] = false;
                return Status::NeedsFrame;
            }
            Next();
            continue;

        case ScriptVerb::Move:
            if (step_ == 0) {
                if (!fingerDown_[0]) {
                    return Fail(action, "finger 0 is not down (put it down first)");
                }
                if (!ScreenPoint(action, moveTo_)) {
                    return Fail(action, kNoRug);
                }
                moveFrom_ = fingerAt_[0];
                moveFrames_ =
                    std::max(1, static_cast<int>(std::lround(action.seconds / frameDelta_)));
            }
            if (step_ < moveFrames_) {
                ++step_;
                float t = static_cast<float>(step_) / static_cast<float>(moveFrames_);
                fingerAt_[0] = moveFrom_ + (moveTo_ - moveFrom_) * t;
                Input::InjectFingerMove(0, fingerAt_[0]);
                return Status::NeedsFrame;
            }
            Next();
            continue;

        case ScriptVerb::Tap:
        case ScriptVerb::Press:
            // Down and up one frame apart, through the path a finger takes.
            if (step_ == 0) {
                if (fingerDown_[0]) {
                    return Fail(action, "finger 0 is already down");
                }
                glm::vec2 point{0};
                std::string problem = action.verb == ScriptVerb::Press
                                          ? FindPressPoint(action, point)
                                          : (ScreenPoint(action, point) ? "" : kNoRug);
                if (!problem.empty()) {
                    return Fail(action, problem);
                }
                Input::InjectFingerDown(0, point);
            } else if (step_ == 1) {
                Input::InjectFingerUp(0);
            } else {
                Next();
                continue;
            }
            ++step_;
            return Status::NeedsFrame;

        case ScriptVerb::Key: {
            KeyCode key = *Input::ParseKeyCode(action.text);
            if (step_ < 2) {
                Input::InjectKey(key, step_ == 0);
                ++step_;
                return Status::NeedsFrame;
            }
            Next();
            continue;
        }

        case ScriptVerb::KeyDown:
        case ScriptVerb::KeyUp:
            if (step_++ == 0) {
                Input::InjectKey(*Input::ParseKeyCode(action.text),
                                 action.verb == ScriptVerb::KeyDown);
                return Status::NeedsFrame;
            }
            Next();
            continue;

        case ScriptVerb::Until: {
            if (step_++ == 0) {
                deadline_ = Now() + action.seconds;
            }
            DumpCheck check = CheckDumpCondition(
                BuildStateDump(DumpConditionField(action.condition)), action.condition);
            if (check.holds) {
                Next();
                continue;
            }
            if (Now() + kTimeEpsilon >= deadline_) {
                return Fail(action,
                            fmt::format("still not true after {} s ({} is {})", action.seconds,
                                        action.condition.path, check.actual));
            }
            return Status::NeedsFrame;
        }

        case ScriptVerb::Dump:
            if (!WriteStateDump(action.text)) {
                return Fail(action, "the dump cannot be written");
            }
            Next();
            continue;

        case ScriptVerb::Shot:
            if (!screenshotWriter_ || !screenshotWriter_(action.text)) {
                return Fail(action, "the screenshot cannot be written");
            }
            Next();
            continue;

        case ScriptVerb::Expect: {
            DumpCheck check = CheckDumpCondition(
                BuildStateDump(DumpConditionField(action.condition)), action.condition);
            if (!check.holds) {
                return Fail(action, fmt::format("{} is {}", action.condition.path, check.actual));
            }
            Next();
            continue;
        }
        }
    }
    return Status::Finished;
}

} // namespace pc
