/*
 * Builds the description that animators play, checking each addition and logging and dropping what
 * does not fit. AddTransition turns state and parameter names into indexes, so running a
 * transition needs no name lookups. Those indexes stay right because states and parameters are
 * only ever appended. AddState sorts keys and events by time, an order that Evaluate and the
 * animator's event firing rely on.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/base/Hash.h"
#include "engine/base/Log.h"

namespace pc {

namespace {

// The default covers the three integer comparisons.
AnimatorParameterType TypeTested(AnimatorCondition::Kind kind) {
    switch (kind) {
    case AnimatorCondition::Kind::TriggerSet:
        return AnimatorParameterType::Trigger;
    case AnimatorCondition::Kind::BoolEquals:
        return AnimatorParameterType::Bool;
    default:
        return AnimatorParameterType::Int;
    }
}

} // namespace

// Without keys the result is the value that changes nothing: factor 1 for a scale, offset 0 for a
// position.
glm::vec3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return glm::vec3(property == AnimatedProperty::LocalScale ? 1.0f : 0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& to = keys[i];
        // The first key later than `time` ends the segment, so the key before it is at or before
        // `time` and the divisor is above 0 even when keys share a time. With keys of value 0 at
        // time 0 and 4 at time 2, time 0.5 gives a weight of 0.25 and a value of 1.
        if (time < to.time) {
            const AnimationKey& from = keys[i - 1];
            return glm::mix(from.value, to.value, (time - from.time) / (to.time - from.time));
        }
    }
    return keys.back().value;
}

void AnimatorController::AddState(AnimatorState state) {
    if (state.name.empty() || FindState(state.name)) {
        Log::Error("AnimatorController.AddState: state name '{}' is empty or already taken",
                   state.name);
        return;
    }
    // The sort is stable, so keys at the same time keep their given order and make a jump: the
    // curve runs up to the first of them and goes on from the last.
    for (AnimationCurve& curve : state.curves) {
        std::ranges::stable_sort(curve.keys, {}, &AnimationKey::time);
    }
    std::ranges::stable_sort(state.events, {}, &AnimationEvent::time);
    states_.push_back(std::move(state));
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1 : 0);
}

void AnimatorController::AddInteger(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int, defaultValue);
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                      int defaultValue) {
    int32_t hash = StringToHash(name);
    // Lookups go by hash alone, so a different name with the same hash also counts as taken.
    if (name.empty() || FindParameter(hash)) {
        Log::Error("AnimatorController: parameter name '{}' is empty or already taken", name);
        return;
    }
    parameters_.push_back({std::move(name), hash, type, defaultValue});
}

void AnimatorController::AddTransition(const AnimatorTransition& transition) {
    // Filled in locally and stored only at the end, so a transition that fails a check leaves
    // nothing behind.
    ResolvedTransition resolved;
    resolved.hasExitTime = transition.hasExitTime;
    resolved.exitTime = transition.exitTime;
    resolved.canTransitionToSelf = transition.canTransitionToSelf;
    std::optional<size_t> to = FindState(transition.to);
    if (!to) {
        Log::Error(kNoTargetStateLog, transition.to);
        return;
    }
    resolved.to = *to;
    if (!transition.from.empty()) {
        resolved.from = FindState(transition.from);
        if (!resolved.from) {
            Log::Error("AnimatorController.AddTransition: no state '{}' to leave", transition.from);
            return;
        }
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        std::optional<size_t> parameter = FindParameter(StringToHash(condition.parameter));
        // The type is checked here because the animator compares plain ints and does not look at
        // the parameter's type when it tests a condition.
        if (!parameter || parameters_[*parameter].type != TypeTested(condition.kind)) {
            Log::Error(kBadConditionLog, transition.from, transition.to, condition.parameter);
            return;
        }
        resolved.conditions.push_back({*parameter, condition.kind, condition.value});
    }
    transitions_.push_back(std::move(resolved));
}

std::optional<size_t> AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<size_t> AnimatorController::FindParameter(int32_t hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace pc
