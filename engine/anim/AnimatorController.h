#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace pc {

/// What a clip moves on a transform below its animator.
enum class AnimatedProperty {
    /// Keys are offsets added to the local position the target had when the animator took it.
    LocalPosition,
    /// Keys are factors of the local scale the target had when the animator took it.
    LocalScale,
};

/// A value of a curve at a time of its clip.
struct AnimationKey {
    float time = 0;
    glm::vec3 value{0};
};

/// One animated property over a clip: linear between its keys (in time order), held before the
/// first and after the last.
struct AnimationCurve {
    /// The target's path below the animator's object ("needle"); empty: the object itself.
    std::string path{};
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys{};

    glm::vec3 Evaluate(float time) const;
};

/// A call the clip makes when its time passes `time`, on every pass of a looping clip; the
/// animator hands `function` to its event listener.
struct AnimationEvent {
    float time = 0;
    std::string function{};
};

/// One state of an animation controller: a clip of a length that plays once or loops.
struct AnimatorState {
    std::string name{};
    /// Length of the clip in seconds; 0 ends at the first update.
    float duration = 1.0f;
    bool loop = false;
    /// The state that follows when a clip that does not loop ends; empty: it stays.
    std::string next{};
    /// What the clip moves. A property that other states' clips move and this one does not
    /// goes back to where its target was when the animator took it.
    std::vector<AnimationCurve> curves{};
    std::vector<AnimationEvent> events{};
};

enum class AnimatorParameterType { Trigger, Bool, Int };

/// A named value that transitions test. Triggers are bools that the transition they fire
/// resets.
struct AnimatorParameter {
    std::string name;
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// The starting value: 0 or 1 for triggers and bools.
    int defaultValue = 0;
};

/// A test of one parameter.
struct AnimatorCondition {
    enum class Kind { TriggerSet, BoolEquals, IntEquals, IntGreater, IntLess };

    std::string parameter{};
    Kind kind = Kind::TriggerSet;
    /// The bool (0 or 1) or integer compared with.
    int value = 0;

    static AnimatorCondition Trigger(std::string name) { return {std::move(name)}; }
    static AnimatorCondition BoolEquals(std::string name, bool value) {
        return {std::move(name), Kind::BoolEquals, value ? 1 : 0};
    }
    static AnimatorCondition IntEquals(std::string name, int value) {
        return {std::move(name), Kind::IntEquals, value};
    }
    static AnimatorCondition IntGreater(std::string name, int value) {
        return {std::move(name), Kind::IntGreater, value};
    }
    static AnimatorCondition IntLess(std::string name, int value) {
        return {std::move(name), Kind::IntLess, value};
    }
};

/// A move from one state (or from any state) to another when all its conditions hold.
struct AnimatorTransition {
    /// The state it leaves; empty: any state.
    std::string from{};
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    /// When set, it also waits until the state's normalised time reaches exitTime.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Whether a transition from any state may restart the state it leads to.
    bool canTransitionToSelf = false;
};

/// The description of an animator: states, parameters and transitions. A value type shared by
/// the animators that play it (std::shared_ptr<const AnimatorController>).
///
/// Add states and parameters before the transitions that name them; the first state added is
/// where an animator starts. Transitions are tried in the order added, those from any state
/// before those from the current state.
class AnimatorController {
public:
    /// A transition as the animator runs it: states and parameters by index.
    struct ResolvedCondition {
        size_t parameter = 0;
        AnimatorCondition::Kind kind = AnimatorCondition::Kind::TriggerSet;
        int value = 0;
    };
    struct ResolvedTransition {
        /// Null for a transition from any state.
        std::optional<size_t> from;
        size_t to = 0;
        std::vector<ResolvedCondition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;
    };

    /// A state whose name is empty or taken is an error and is skipped.
    void AddState(AnimatorState state);
    /// Parameters whose name is empty or taken are errors and are skipped.
    void AddTrigger(std::string name);
    void AddBool(std::string name, bool defaultValue = false);
    void AddInteger(std::string name, int defaultValue = 0);
    /// A transition naming an unknown state or parameter, or testing a parameter of the wrong
    /// type, is an error and is skipped.
    void AddTransition(const AnimatorTransition& transition);

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<ResolvedTransition>& transitions() const { return transitions_; }
    /// The index of the state of that name.
    std::optional<size_t> FindState(std::string_view name) const;
    /// The index of the parameter with that name hash.
    std::optional<size_t> FindParameter(int32_t hash) const;

    /// AddTransition's errors: with the state's name, no state to go to; with the two states'
    /// and the parameter's names, a condition on no parameter of its kind.
    static constexpr const char* kNoTargetStateLog =
        "AnimatorController.AddTransition: no state '{}' to go to";
    static constexpr const char* kBadConditionLog =
        "AnimatorController.AddTransition: '{}' to '{}' tests '{}', which is no parameter of the "
        "kind the condition needs";

private:
    void AddParameter(std::string name, AnimatorParameterType type, int defaultValue);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<ResolvedTransition> transitions_;
};

} // namespace pc
