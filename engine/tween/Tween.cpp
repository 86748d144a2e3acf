/*
 * Turns calls on a handle into changes on the node it names. A handle holds just an id, so each
 * call looks the node up again through Live and does nothing if it is gone. Settings and controls
 * go through Standalone, which also refuses tweens that a timeline already plays. The queries use
 * Live directly and so work for nested tweens too.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/base/CurrentInstance.h"
#include "engine/base/Log.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenManager.h"

namespace pc {

Tween Tween::Start(std::unique_ptr<TweenNode> node) {
    return Tween(CurrentInstance<TweenManager>::Get().Add(std::move(node)));
}

// Find still yields a killed node until the end of the pass, so the killed flag is checked as
// well. TryGet covers a handle used while no manager exists.
TweenNode* Tween::Live() const {
    TweenManager* tweens = CurrentInstance<TweenManager>::TryGet();
    TweenNode* node = tweens ? tweens->Find(id_) : nullptr;
    return node && !node->killed ? node : nullptr;
}

// Returns null both for a tween that is gone, silently, and for a nested one, with an error. The
// call name serves only the message.
TweenNode* Tween::Standalone(const char* call) const {
    TweenNode* node = Live();
    if (node != nullptr && node->parent != nullptr) {
        Log::Error("Tween::{}: this tween plays inside a timeline; set it up before adding it, "
                   "and control the timeline instead",
                   call);
        return nullptr;
    }
    return node;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenNode* node = Standalone("SetEase")) {
        if (dynamic_cast<SequenceNode*>(node) != nullptr) {
            Log::Error("Tween::SetEase: timelines run in linear time; ease the tweens inside");
        } else {
            node->ease = ease;
            node->overshoot = overshoot;
        }
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenNode* node = Standalone("SetDelay")) {
        if (std::isfinite(seconds) && seconds >= 0) {
            node->delay = seconds;
        } else {
            Log::Error("Tween::SetDelay: {} is not a delay in seconds; ignored", seconds);
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenNode* node = Standalone("SetLoops")) {
        // SequenceNode runs its items forward and does not look at loopType, so a yoyo is turned
        // into a restart.
        if (type == LoopType::Yoyo && dynamic_cast<SequenceNode*>(node) != nullptr) {
            Log::Error("Tween::SetLoops: timelines loop only by restarting; using Restart");
            type = LoopType::Restart;
        }
        // Zero becomes one play and any negative count becomes -1: 3 stays 3, 0 gives 1, -5 gives
        // -1.
        node->loops = loops == 0 ? 1 : std::max(loops, -1);
        node->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (TweenNode* node = Standalone("SetIgnoreTimeScale")) {
        node->ignoreTimeScale = ignore;
    }
    return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& target) {
    if (TweenNode* node = Standalone("SetTarget")) {
        node->target = target;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenNode* node = Standalone("OnComplete")) {
        node->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Pause() {
    // The manager skips paused nodes, so the elapsed time stands still and Play resumes from the
    // same point.
    if (TweenNode* node = Standalone("Pause")) {
        node->paused = true;
    }
}

void Tween::Play() {
    if (TweenNode* node = Standalone("Play")) {
        node->paused = false;
    }
}

void Tween::Kill(bool complete) {
    if (TweenNode* node = Standalone("Kill")) {
        CurrentInstance<TweenManager>::Get().Kill(*node, complete);
    }
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    TweenNode* node = Live();
    if (node == nullptr) {
        return false;
    }
    // Pausing is read from the outermost timeline, because that is the node the manager advances.
    // A child that has reached its own end is not playing even while its timeline runs on, until a
    // new loop clears done.
    const TweenNode& root = node->Root();
    return !root.paused && !root.done && !node->done;
}

} // namespace pc
