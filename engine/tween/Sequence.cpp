/*
 * Gives callers a handle for filling a timeline, while the SequenceNode behind it holds the items.
 * Each adding call goes through Open, which refuses a timeline that has started, and tweens also
 * pass the checks in Place. A refused item is logged and left out, and the handle is returned all
 * the same, so a chain of calls carries on with the remaining items.
 */
#include "engine/tween/Sequence.h"

#include <cmath>

#include "engine/base/CurrentInstance.h"
#include "engine/base/Log.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenManager.h"

namespace pc {

namespace {

// The isfinite test turns away NaN and infinity.
bool IsTime(float seconds) {
    return std::isfinite(seconds) && seconds >= 0;
}

} // namespace

Sequence Sequence::Create() {
    // Only the id is kept in the handle, so later calls look the node up again.
    return Sequence(Tween::Start(std::make_unique<SequenceNode>()).id());
}

SequenceNode* Sequence::Open(const char* call) const {
    TweenNode* node = Standalone(call);
    if (node == nullptr) {
        return nullptr;
    }
    if (node->started()) {
        Log::Error("Sequence::{}: the timeline has already started; add its items in the frame "
                   "it is made",
                   call);
        return nullptr;
    }
    return static_cast<SequenceNode*>(node);
}

// Checks the timeline first, then the tween, and reports the first problem found.
void Sequence::Place(const char* call, const Tween& tween,
                     const std::function<void(SequenceNode&, TweenNode&)>& place) {
    SequenceNode* sequence = Open(call);
    if (sequence == nullptr) {
        return;
    }
    TweenNode* child = CurrentInstance<TweenManager>::Get().Find(tween.id());
    const char* problem = nullptr;
    // Must stay first: the later conditions dereference `child`.
    if (child == nullptr || child->killed) {
        problem = "the tween is empty, finished or killed";
    } else if (child->parent != nullptr) {
        problem = "the tween is already in a timeline";
    } else if (child->started()) {
        // An endless tween has no end after which the next item could be placed.
        problem = "the tween has already started playing";
    } else if (child->Endless()) {
        problem = "the tween loops endlessly";
    } else if (&sequence->Root() == child) {
        problem = "a timeline cannot hold itself";
    }
    if (problem != nullptr) {
        Log::Error("Sequence::{}: {}; skipped", call, problem);
        return;
    }
    // Marks the tween as taken, so adding it a second time, here or to another timeline, is
    // refused above.
    child->parent = sequence;
    place(*sequence, *child);
}

Sequence& Sequence::Append(const Tween& tween) {
    Place("Append", tween, [](SequenceNode& s, TweenNode& child) { s.Append(child); });
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Place("Join", tween, [](SequenceNode& s, TweenNode& child) { s.Join(child); });
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    // Tested before Open, so a bad time is reported without looking at the timeline.
    if (!IsTime(time)) {
        Log::Error("Sequence::Insert: {} is not a time in seconds; skipped", time);
        return *this;
    }
    Place("Insert", tween, [time](SequenceNode& s, TweenNode& child) { s.Insert(time, child); });
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback is no tween and has nothing for Place to check, so Open alone decides. The same
    // holds for intervals.
    if (SequenceNode* sequence = Open("AppendCallback")) {
        sequence->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (!IsTime(time)) {
        Log::Error("Sequence::InsertCallback: {} is not a time in seconds; skipped", time);
    } else if (SequenceNode* sequence = Open("InsertCallback")) {
        sequence->InsertCallback(time, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!IsTime(seconds)) {
        Log::Error("Sequence::AppendInterval: {} is not a time in seconds; skipped", seconds);
    } else if (SequenceNode* sequence = Open("AppendInterval")) {
        sequence->AppendInterval(seconds);
    }
    return *this;
}

} // namespace pc
