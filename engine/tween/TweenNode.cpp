/*
 * Keeps the clock of one tween and turns elapsed time into a loop number and a time within that
 * loop. PlayTo is the centre: it waits out the delay, checks the target, calls Begin once, then
 * calls Apply and settles the end. Complete reaches the end through PlayTo as well, so callbacks
 * run the same way.
 */
#include "engine/tween/TweenNode.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace pc {

TweenNode::TweenNode(float duration) {
    if (!std::isfinite(duration) || duration < 0) {
        Log::Error("A tween's duration must be a finite number of seconds, not {}; using 0",
                   duration);
        duration = 0;
    }
    duration_ = duration;
}

float TweenNode::TotalDuration() const {
    if (Endless()) {
        return std::numeric_limits<float>::infinity();
    }
    // A delay of 1 and three plays of 2 seconds give 7.
    return delay + duration_ * static_cast<float>(loops);
}

const TweenNode& TweenNode::Root() const {
    const TweenNode* node = this;
    while (node->parent != nullptr) {
        node = node->parent;
    }
    return *node;
}

void TweenNode::PlayTo(float time) {
    if (killed || done) {
        return;
    }
    started_ = true;
    elapsed_ = time;
    if (elapsed_ < delay) {
        return;
    }
    // A handle that is set but no longer resolves means the object was destroyed; an unset one
    // passes. The tween ends here without onComplete.
    if (!target.handle().empty() && !target) {
        done = true;
        return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    float played = elapsed_ - delay;
    if (!Endless() && played >= duration_ * static_cast<float>(loops)) {
        // The last step applies exactly duration_, however far the frame ran past it, so the end
        // value is met.
        Apply(duration_, loops - 1);
        if (killed) {
            return;
        }
        done = true;
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Only an endless tween without length gets here; it would otherwise divide by zero.
    if (duration_ <= 0) {
        Apply(duration_, 0);
        return;
    }
    // With a duration of 2, a played time of 5 is 1 second into loop 2.
    auto loop = static_cast<int64_t>(played / duration_);
    Apply(played - static_cast<float>(loop) * duration_, loop);
}

void TweenNode::Complete() {
    if (killed || done) {
        return;
    }
    // Makes the tween finite, ending with its current play: 5 seconds into plays of 2 sets loops
    // to 3, so it ends at 6.
    if (Endless()) {
        float played = std::max(0.0f, elapsed_ - delay);
        double current = duration_ > 0 ? std::floor(played / duration_) : 0;
        loops = static_cast<int>(std::min<double>(current + 1, std::numeric_limits<int>::max()));
    }
    PlayTo(TotalDuration());
}

// begun_ stays set, so Begin does not read the start values again.
void TweenNode::Rewind() {
    elapsed_ = 0;
    done = false;
}

float TweenNode::EasedProgress(float loopTime, int64_t loop) const {
    float progress = duration_ > 0 ? loopTime / duration_ : 1;
    // Odd plays are mirrored before easing, so 0.25 becomes 0.75 and the way back retraces the
    // same curve.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        progress = 1 - progress;
    }
    return EaseValue(ease, progress, overshoot);
}

} // namespace pc
