#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace pc {

/// The running state of one tween or timeline, owned by the tween manager. Time only moves
/// forward: the owner (the manager, or the timeline that holds it) calls PlayTo with the time
/// since the tween was started.
class TweenNode {
public:
    /// `duration`: seconds of one play; negative or non-finite values count as 0.
    explicit TweenNode(float duration);
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Settings (see the Tween handle).

    Ease ease = kDefaultEase;
    float overshoot = kBackOvershoot;
    float delay = 0;
    /// Plays in all; negative plays endlessly.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    /// Empty when the tween has no completion callback.
    std::function<void()> onComplete;
    /// The object the tween dies with; an empty handle binds to nothing.
    Ref<Object> target;

    // State

    TweenId id;
    /// The timeline that plays this tween, or nullptr when the manager updates it.
    TweenNode* parent = nullptr;
    bool paused = false;
    bool killed = false;
    /// Played to its end, or stopped because its target was destroyed. A timeline that loops
    /// clears it on its children when it starts its next play.
    bool done = false;
    /// A kill with complete arrived while the tween was updating; the manager finishes it after
    /// the update.
    bool completeRequested = false;
    /// Inside its update or completion (callbacks may run).
    bool updating = false;

    /// Seconds of one play.
    float Duration() const { return duration_; }
    bool Endless() const { return loops < 0; }
    /// The delay plus every play; infinity when endless.
    float TotalDuration() const;
    /// Seconds since the tween was started, its delay included.
    float elapsed() const { return elapsed_; }
    /// Time has been given to the tween at least once.
    bool started() const { return started_; }
    /// The outermost timeline holding this tween, or the tween itself.
    const TweenNode& Root() const;

    /// Plays forward to `time` seconds since the start. Writes the animated values, runs the
    /// callbacks it passes, and sets done (with onComplete) on reaching the end. A tween whose
    /// target is gone sets done without writing or calling anything.
    void PlayTo(float time);
    /// Plays to the end now; an endless tween ends with its current play.
    void Complete();
    /// Back to the start of the first play, keeping the start values already read (a timeline
    /// does this to its children when it starts its next play).
    virtual void Rewind();

protected:
    /// Called once, when the delay has passed: read start values here.
    virtual void Begin() {}
    /// Shows the tween `loopTime` seconds into play number `loop` (counted from 0).
    virtual void Apply(float loopTime, int64_t loop) = 0;
    /// The eased progress of a play, mirrored on the way back of a yoyo.
    float EasedProgress(float loopTime, int64_t loop) const;

    float duration_ = 0;

private:
    float elapsed_ = 0;
    bool started_ = false;
    bool begun_ = false;
};

} // namespace pc
