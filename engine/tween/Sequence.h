#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace pc {

class SequenceNode;

/// A handle to a timeline: tweens, callbacks and pauses placed in time, played in linear time.
///
///     Sequence seq = Sequence::Create();
///     seq.Append(TweenPosition(plane, p0 + glm::vec3(0, 1, 0), 0.5f));
///     seq.Append(TweenPosition(frame, away, 1).SetEase(Ease::InBack, 0.3f));
///     seq.Join(TweenAlpha(group, 0, 1));         // runs alongside the frame's move
///     seq.InsertCallback(0.25f, [] { ... });      // at 0.25 s
///     seq.AppendCallback([] { ... });             // at the end
///
/// Build a timeline fully in the frame it is made: once it has started playing, items can no
/// longer be added. A tween placed in it must be new (not yet played, not in another timeline)
/// and finite; from then on the timeline plays it. A start value is read when its tween begins,
/// so a move that follows another on the same object starts where the first one ended.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// A new, empty timeline, playing (from this frame's tween pass when made outside of one).
    static Sequence Create();

    /// Places the tween after everything added so far.
    Sequence& Append(const Tween& tween);
    /// Places the tween at the start of the item added last (a tween, callback or interval), so
    /// that the two run together.
    Sequence& Join(const Tween& tween);
    /// Places the tween `time` seconds from the start of the timeline.
    Sequence& Insert(float time, const Tween& tween);
    /// Runs the callback after everything added so far.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Runs the callback `time` seconds from the start.
    Sequence& InsertCallback(float time, std::function<void()> callback);
    /// Adds a pause of `seconds` at the end.
    Sequence& AppendInterval(float seconds);

    // The settings of Tween, returning the timeline so that chains keep its type.

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops) {
        Tween::SetLoops(loops);
        return *this;
    }
    Sequence& SetIgnoreTimeScale(bool ignore = true) {
        Tween::SetIgnoreTimeScale(ignore);
        return *this;
    }
    Sequence& SetTarget(const Ref<Object>& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }

private:
    explicit Sequence(TweenId id) : Tween(id) {}
    /// The timeline if items may still be added to it; logs why not.
    SequenceNode* Open(const char* call) const;
    /// Places a new tween through `place`, after checking that it may go into this timeline.
    void Place(const char* call, const Tween& tween,
               const std::function<void(SequenceNode&, TweenNode&)>& place);
};

} // namespace pc
