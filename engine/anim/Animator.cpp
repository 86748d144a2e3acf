/*
 * Runs a state machine over clips and writes the current clip's pose to transforms in each
 * LateUpdate: Advance moves the time, fires events and changes state, then Sample poses the
 * targets. Moves between states go through Enter, while SetController starts everything afresh.
 * Both raise entries_, which Advance and FireEvents compare around callbacks to learn that the
 * state they were working on has been left. state_ has a value only while controller_ is set, so
 * code that has checked state_ uses controller_ without a null test. values_ runs parallel to the
 * controller's parameter list and holds every kind of parameter as an int.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Int:
        return "integer";
    }
    return "";
}

void Pose(Transform& target, AnimatedProperty property, const glm::vec3& value) {
    if (property == AnimatedProperty::LocalPosition) {
        target.SetLocalPosition(value);
    } else {
        target.SetLocalScale(value);
    }
}

} // namespace

// Puts the old targets back first, while bindings_ still holds their rest poses. The next Bind
// reads rest poses from the transforms, so without this step a new controller would take a
// half-played pose as its starting point.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    for (const Binding& binding : bindings_) {
        if (Transform* target = binding.target.Get()) {
            Pose(*target, binding.property, binding.rest);
        }
    }
    bindings_.clear();
    bound_ = false;
    controller_ = std::move(controller);
    values_.clear();
    state_.reset();
    stateTime_ = 0.0f;
    finished_ = false;
    // Raised for a null controller too, so that an Advance whose callback called this method stops
    // before it uses the cleared state.
    ++entries_;
    if (!controller_) {
        return;
    }
    // The same order as parameters(), which lets IndexOf and the resolved conditions index values_
    // directly.
    for (const AnimatorParameter& parameter : controller_->parameters()) {
        values_.push_back(parameter.defaultValue);
    }
    if (!controller_->states().empty()) {
        state_ = 0;
    }
}

void Animator::SetTrigger(int32_t hash) {
    if (int* value = Find(hash, AnimatorParameterType::Trigger, "SetTrigger")) {
        *value = 1;
    }
}

void Animator::ResetTrigger(int32_t hash) {
    if (int* value = Find(hash, AnimatorParameterType::Trigger, "ResetTrigger")) {
        *value = 0;
    }
}

void Animator::SetBool(int32_t hash, bool value) {
    if (int* slot = Find(hash, AnimatorParameterType::Bool, "SetBool")) {
        *slot = value ? 1 : 0;
    }
}

bool Animator::GetBool(int32_t hash) const {
    const int* value = Find(hash, AnimatorParameterType::Bool);
    return value && *value != 0;
}

void Animator::SetInteger(int32_t hash, int value) {
    if (int* slot = Find(hash, AnimatorParameterType::Int, "SetInteger")) {
        *slot = value;
    }
}

int Animator::GetInteger(int32_t hash) const {
    const int* value = Find(hash, AnimatorParameterType::Int);
    return value ? *value : 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    std::optional<size_t> index = controller_ ? controller_->FindState(state) : std::nullopt;
    if (!index) {
        Log::Error(kNoStateLog, gameObject()->path(), state);
        return;
    }
    // Negative and non-finite positions start at 0; 0.5 of a 2 second clip starts at 1 second.
    // Events before the start are not fired, since the next advance looks only from stateTime_ on.
    float start = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    Enter(*index, start * controller_->states()[*index].duration);
}

std::string Animator::GetCurrentStateName() const {
    return state_ ? controller_->states()[*state_].name : std::string();
}

// The result is neither wrapped nor capped: 5 seconds into a looping 2 second clip gives 2.5. An
// exit time of 1 therefore stays met on later passes.
float Animator::GetNormalizedTime() const {
    if (!state_) {
        return 0.0f;
    }
    float duration = controller_->states()[*state_].duration;
    return duration > 0.0f ? stateTime_ / duration : 1.0f;
}

void Animator::LateUpdate() {
    // A negative speed holds the clip still instead of rewinding it. Advance still runs with 0
    // seconds, so transitions can fire while the clip stands still.
    Advance(std::max(Time::deltaTime() * speed_, 0.0f));
    Sample();
}

void Animator::Advance(float seconds) {
    if (!state_) {
        return;
    }
    // Callbacks may swap the controller; keep the one being played alive meanwhile.
    std::shared_ptr<const AnimatorController> playing = controller_;
    const AnimatorState& state = playing->states()[*state_];
    float from = stateTime_;
    stateTime_ += seconds;
    uint64_t entriesBeforeEvents = entries_;
    FireEvents(state, from, stateTime_);
    // A listener called Play or SetController, so `state` no longer describes the animator. Going
    // on could finish or leave a state that has only just been entered.
    if (entries_ != entriesBeforeEvents) {
        return;
    }
    bool justFinished = false;
    // stateTime_ keeps growing past the end, so finished_ is what limits the report to one per
    // entry. A clip of length 0 passes this test on its first advance, even one of 0 seconds.
    if (!state.loop && !finished_ && stateTime_ >= state.duration) {
        finished_ = true;
        justFinished = true;
        uint64_t entriesBefore = entries_;
        if (onStateFinished) {
            onStateFinished(state.name);
        }
        if (entries_ != entriesBefore) {
            return;
        }
    }
    // A transition wins over `next`, and `next` is followed only in the advance in which the clip
    // ended. Later advances of a finished state try transitions alone.
    if (TryTransition() || !justFinished || state.next.empty()) {
        return;
    }
    if (std::optional<size_t> next = playing->FindState(state.next)) {
        Enter(*next, 0.0f);
    } else {
        Log::Error("Animator on '{}': state '{}' ends into '{}', which does not exist",
                   gameObject()->path(), state.name, state.next);
    }
}

// The range includes `from` but not `to`. Consecutive advances share that boundary, so an event
// lying exactly on it fires once, in the later advance.
void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    if (!onEvent || state.events.empty() || !(to > from)) {
        return;
    }
    float length = state.duration;
    bool loops = state.loop && length > 0;
    uint64_t entriesBefore = entries_;
    // Starts at the pass that contains `from`. With length 1, from 2.5, to 3.5 and an event at
    // 0.25, pass 2 gives 2.25, which is too early, pass 3 gives 3.25, which fires, and pass 4 ends
    // the loop.
    for (float pass = loops ? std::floor(from / length) * length : 0.0f; pass < to;
         pass += length) {
        for (const AnimationEvent& event : state.events) {
            float at = pass + event.time;
            if (event.time <= length && at >= from && at < to) {
                onEvent(event.function);
                if (entries_ != entriesBefore) {
                    return; // the listener moved the animator on
                }
            }
        }
        if (!loops) {
            break;
        }
    }
}

// Makes one binding for each pair of path and property over all states, not just the current one,
// so that the rest poses are read before Sample writes anything. bound_ is a separate flag because
// a controller without curves leaves bindings_ empty.
void Animator::Bind() {
    bound_ = true;
    for (const AnimatorState& state : controller_->states()) {
        for (const AnimationCurve& curve : state.curves) {
            bool taken = std::ranges::any_of(bindings_, [&curve](const Binding& binding) {
                return binding.path == curve.path && binding.property == curve.property;
            });
            if (taken) {
                continue;
            }
            Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
            // The binding is still stored, with a null target. Other states with the same pair
            // then count as taken, so the error is logged once, and Sample skips the binding.
            if (target == nullptr) {
                Log::Error(kMissingTargetLog, gameObject()->path(), state.name, curve.path);
            }
            glm::vec3 rest(0);
            if (target != nullptr) {
                rest = curve.property == AnimatedProperty::LocalPosition ? target->localPosition()
                                                                         : target->localScale();
            }
            bindings_.push_back({curve.path, curve.property, target, rest});
        }
    }
}

void Animator::Sample() {
    if (!state_) {
        return;
    }
    if (!bound_) {
        Bind();
    }
    const AnimatorState& state = controller_->states()[*state_];
    // A looping clip wraps: 2.5 seconds into a 1 second clip samples at 0.5. Other clips run on
    // past their end, where Evaluate holds the last key.
    float time =
        state.loop && state.duration > 0 ? std::fmod(stateTime_, state.duration) : stateTime_;
    for (const Binding& binding : bindings_) {
        Transform* target = binding.target.Get();
        if (target == nullptr) {
            continue;
        }
        auto curve = std::ranges::find_if(state.curves, [&binding](const AnimationCurve& c) {
            return c.path == binding.path && c.property == binding.property;
        });
        // Works from the rest pose, not the present one, so frames do not add up. A rest position
        // of (1, 0, 0) with an offset of (0, 2, 0) gives (1, 2, 0); a rest scale of 2 with a
        // factor of 1.5 gives 3.
        glm::vec3 value = binding.rest;
        if (curve != state.curves.end()) {
            value = binding.property == AnimatedProperty::LocalPosition
                        ? binding.rest + curve->Evaluate(time)
                        : binding.rest * curve->Evaluate(time);
        }
        Pose(*target, binding.property, value);
    }
}

// Goes through the list twice, first for transitions from any state and then for those from the
// current state, and takes the first that passes every test.
bool Animator::TryTransition() {
    const auto& transitions = controller_->transitions();
    for (bool fromAnyState : {true, false}) {
        for (const auto& transition : transitions) {
            if (transition.from.has_value() == fromAnyState) {
                continue;
            }
            if (!fromAnyState && *transition.from != *state_) {
                continue;
            }
            // Without this, a transition from any state that tests a bool would restart its own
            // target on every advance while the bool stays true.
            if (fromAnyState && transition.to == *state_ && !transition.canTransitionToSelf) {
                continue;
            }
            if (transition.hasExitTime && GetNormalizedTime() < transition.exitTime) {
                continue;
            }
            if (!ConditionsHold(transition)) {
                continue;
            }
            // Triggers are cleared only once the whole transition holds, so a failed test uses
            // none up. It must happen before Enter, whose callback may set a trigger again or
            // replace values_ through SetController.
            for (const auto& condition : transition.conditions) {
                if (condition.kind == AnimatorCondition::Kind::TriggerSet) {
                    values_[condition.parameter] = 0;
                }
            }
            Enter(transition.to, 0.0f);
            return true;
        }
    }
    return false;
}

// A transition without conditions holds at once, leaving only its exit time, if it has one, to
// delay it.
bool Animator::ConditionsHold(const AnimatorController::ResolvedTransition& transition) const {
    using Kind = AnimatorCondition::Kind;
    return std::ranges::all_of(transition.conditions, [this](const auto& condition) {
        int value = values_[condition.parameter];
        switch (condition.kind) {
        case Kind::TriggerSet:
            return value != 0;
        case Kind::BoolEquals:
        case Kind::IntEquals:
            return value == condition.value;
        case Kind::IntGreater:
            return value > condition.value;
        case Kind::IntLess:
            return value < condition.value;
        }
        return false;
    });
}

// Keeps its own reference because the callback may call SetController while the name it was given
// still lives in the old controller. The fields are set first, so the callback sees the new state
// and may itself call Play.
void Animator::Enter(size_t state, float time) {
    std::shared_ptr<const AnimatorController> playing = controller_;
    state_ = state;
    stateTime_ = time;
    finished_ = false;
    ++entries_;
    if (onStateEntered) {
        onStateEntered(playing->states()[state].name);
    }
}

// The pointer leads into values_, so it is good only until SetController refills that vector.
int* Animator::Find(int32_t hash, AnimatorParameterType type, std::string_view caller) {
    if (!controller_) {
        Log::Warning(kNoControllerLog, caller, gameObject()->path());
        return nullptr;
    }
    std::optional<size_t> index = IndexOf(hash, type);
    if (!index) {
        Log::Warning(kNoParameterLog, caller, gameObject()->path(), TypeName(type), hash);
        return nullptr;
    }
    return &values_[*index];
}

const int* Animator::Find(int32_t hash, AnimatorParameterType type) const {
    std::optional<size_t> index = IndexOf(hash, type);
    return index ? &values_[*index] : nullptr;
}

// A parameter of another type counts as not found, which keeps SetBool from writing to a trigger's
// slot.
std::optional<size_t> Animator::IndexOf(int32_t hash, AnimatorParameterType type) const {
    if (!controller_) {
        return std::nullopt;
    }
    std::optional<size_t> index = controller_->FindParameter(hash);
    if (!index || controller_->parameters()[*index].type != type) {
        return std::nullopt;
    }
    return index;
}

} // namespace pc
