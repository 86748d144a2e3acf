#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace pc {

class TweenNode;

/// A generational id of a tween in the running engine's tween manager. Slot 0 is never used, so
/// a zero id is empty; an id whose tween has been freed never resolves again.
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool empty() const { return slot == 0; }
    friend constexpr bool operator==(const TweenId&, const TweenId&) = default;
};

/// How a looping tween starts its next play: from its start again, or backwards (a yoyo).
enum class LoopType { Restart, Yoyo };

/// A handle to a tween or a timeline. Game code keeps it to pause, play or kill the animation
/// later; once the tween has finished or been killed every call is a harmless no-op, and queries
/// read false. An empty handle (default-made, or returned for bad input) behaves the same way.
///
/// Settings return the handle so that they chain:
///     TweenPosition(knife, target, 0.5f).SetEase(Ease::InBack, 0.3f).OnComplete([] { ... });
/// A tween that has been placed in a timeline is played by that timeline: set it up before adding
/// it; its own settings and controls are refused (with an error line) from then on.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    /// Hands a newly built tween to the running engine. It is updated from the next tween pass
    /// (this frame's when added outside of one, the next frame's when added from a tween callback).
    static Tween Start(std::unique_ptr<TweenNode> node);

    // Settings

    /// The easing of each play; `overshoot` shapes only the back eases. Timelines always run in
    /// linear time, so this is refused for them.
    Tween& SetEase(Ease ease, float overshoot = kBackOvershoot);
    /// Seconds to wait before the first play.
    Tween& SetDelay(float seconds);
    /// The number of plays; -1 (or any negative count) plays endlessly. Timelines loop only by
    /// restarting.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// By default a tween runs in scaled game time and freezes while the time scale is 0; with
    /// ignore set it follows real (unscaled) time instead.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    /// Binds the tween to an object: once that object is destroyed the tween ends silently (no
    /// further writes, no completion callback). Null unbinds.
    Tween& SetTarget(const Ref<Object>& target);
    /// Runs once when the tween has played to its end (also when it is killed with complete).
    Tween& OnComplete(std::function<void()> callback);

    // Control

    void Pause();
    void Play();
    /// Stops the tween for good; with complete it first jumps to its end (an endless tween to the
    /// end of its current play) and runs the callbacks it passes. Killing a timeline kills the
    /// tweens inside it.
    void Kill(bool complete = false);
    /// The tween has been neither killed nor played to its end (for a tween inside a timeline:
    /// the timeline is still active).
    bool IsActive() const;
    /// Active and not paused (for a tween inside a timeline: the timeline's state).
    bool IsPlaying() const;

    TweenId id() const { return id_; }

protected:
    /// The live tween, or nullptr once it is gone (or when no engine runs).
    TweenNode* Live() const;
    /// The live tween if it may still be set up or controlled on its own; logs why not.
    TweenNode* Standalone(const char* call) const;

private:
    TweenId id_;
};

} // namespace pc
