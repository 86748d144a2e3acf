#include "app/ScriptRunner.h"

#include <cmath>

#include <fmt/format.h>

#include "app/StateDump.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace pc {

namespace {

// Real time advances by sums of frame deltas; this keeps a wait of exactly N frames exact.
constexpr double kTimeEpsilon = 1e-9;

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
                Input::InjectFingerDown(finger, action.point);
                fingerDown_[finger] = true;
                fingerAt_[finger] = action.point;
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
                moveFrom_ = fingerAt_[0];
                moveFrames_ =
                    std::max(1, static_cast<int>(std::lround(action.seconds / frameDelta_)));
            }
            if (step_ < moveFrames_) {
                ++step_;
                float t = static_cast<float>(step_) / static_cast<float>(moveFrames_);
                fingerAt_[0] = moveFrom_ + (action.point - moveFrom_) * t;
                Input::InjectFingerMove(0, fingerAt_[0]);
                return Status::NeedsFrame;
            }
            Next();
            continue;

        case ScriptVerb::Tap:
            if (step_ == 0 && fingerDown_[0]) {
                return Fail(action, "finger 0 is already down");
            }
            if (step_ == 0) {
                Input::InjectFingerDown(0, action.point);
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

        case ScriptVerb::Until: {
            if (step_++ == 0) {
                deadline_ = Now() + action.seconds;
            }
            DumpCheck check = CheckDumpCondition(BuildStateDump(), action.condition);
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
            DumpCheck check = CheckDumpCondition(BuildStateDump(), action.condition);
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
