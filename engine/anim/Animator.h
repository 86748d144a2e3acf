#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/base/Hash.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

/// Plays an AnimatorController on its object: one current state whose clip time runs with the
/// frame's scaled time times `speed`, parameters that game code sets, and transitions between
/// states. The renderer reads the current state and its normalised time.
///
/// The animator advances in LateUpdate, so it sees the parameters set by every Update and by
/// the frame's tweens. Each advance: the clip time moves on; a clip that does not loop and has
/// reached its end reports onStateFinished (once per entry); then the first transition whose
/// conditions hold fires (consuming the triggers it tests); failing that, a clip that has just
/// ended moves on to its state's `next`. At most one state change happens per advance, apart
/// from those the callbacks make.
///
/// Parameters are found by name hash (StringToHash); a name overload hashes for you. Setting a
/// parameter that does not exist, or of another type, logs a warning and is skipped.
///
/// Clips move transforms: at its first advance the animator takes every target its states' curves
/// name, with the pose each has then, and after each advance it poses them from the current
/// state's clip time (a target the state does not move goes back to that pose). The events the
/// clip time passes during an advance go to onEvent, in time order.
class Animator : public Component {
public:
    using StateCallback = std::function<void(const std::string& state)>;

    /// Plays `controller` from its first state at time 0 with every parameter at its default
    /// (onStateEntered is not called for that first state). Null leaves the animator idle.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// Can be null.
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    /// Sets a trigger; it stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t hash);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int32_t hash, bool value);
    /// False for a parameter that does not exist.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int32_t hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t hash, int value);
    /// 0 for a parameter that does not exist.
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int32_t hash) const;

    /// Enters the state at once, at `normalizedTime` of its clip (0 the start, 1 the end), and
    /// calls onStateEntered. An unknown state is an error and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// The current state's name; empty without a controller.
    std::string GetCurrentStateName() const;
    /// Clip time over clip length: 1 at the end of the first pass, beyond it for a looping clip
    /// that has gone round; 1 for a clip of length 0; 0 without a controller.
    float GetNormalizedTime() const;

    /// Multiplies the time the animator advances by; negative counts as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    /// Called whenever a state is entered (by a transition, by `next` or by Play), with its
    /// name. Can be empty.
    StateCallback onStateEntered;
    /// Called when the clip of a state that does not loop reaches its end, with the state's
    /// name. Can be empty.
    StateCallback onStateFinished;
    /// Called with an event's function name when the clip's time passes the event. Can be empty.
    std::function<void(const std::string& function)> onEvent;

    /// Play's error, with the object's path and the state asked for.
    static constexpr const char* kNoStateLog = "Animator.Play on '{}': no state '{}'";
    /// With the object's path, the state and the curve's path: a curve's target is missing.
    static constexpr const char* kMissingTargetLog =
        "Animator on '{}': state '{}' moves '{}', which is not below it";
    /// Parameter warnings, with the call's name and the object's path; a missing parameter also
    /// with its kind ("bool", "integer", "trigger") and hash.
    static constexpr const char* kNoControllerLog = "Animator.{} on '{}': no controller is set";
    static constexpr const char* kNoParameterLog =
        "Animator.{} on '{}': no {} parameter with hash {}";

protected:
    void LateUpdate() override;

private:
    /// A property that some clip of the controller moves, and where its target was when taken.
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        Ref<Transform> target;
        glm::vec3 rest{0};
    };

    /// Advances the current state by `seconds` and handles its end and transitions.
    void Advance(float seconds);
    /// Calls onEvent for the events of `state` in its clip time [from, to).
    void FireEvents(const AnimatorState& state, float from, float to);
    /// Takes the targets of every curve with their present poses.
    void Bind();
    /// Poses the targets from the current state's clip.
    void Sample();
    bool TryTransition();
    bool ConditionsHold(const AnimatorController::ResolvedTransition& transition) const;
    void Enter(size_t state, float time);
    /// The value slot of a parameter of that type, or null (with a warning from `caller`).
    int* Find(int32_t hash, AnimatorParameterType type, std::string_view caller);
    const int* Find(int32_t hash, AnimatorParameterType type) const;
    std::optional<size_t> IndexOf(int32_t hash, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Binding> bindings_;
    bool bound_ = false;
    std::vector<int> values_;
    std::optional<size_t> state_;
    float stateTime_ = 0.0f;
    bool finished_ = false;
    /// Counts state entries and controller changes, so an advance notices a callback that
    /// changed the state.
    uint64_t entries_ = 0;
    float speed_ = 1.0f;
};

} // namespace pc
