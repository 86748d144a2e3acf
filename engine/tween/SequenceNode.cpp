/*
 * Lays tweens and callbacks out along one time axis and plays them forward. The placing calls go
 * through Place, which keeps items_ sorted and stretches duration_. Playback enters at Apply,
 * which passes the loop time to RunTo, and RunTo gives each child its own local time. loop_ names
 * the play that the fired flags and the children's progress belong to, so a new loop number
 * rewinds them first.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

namespace pc {

void SequenceNode::Append(TweenNode& child) {
    Place(duration_, &child, {});
}

void SequenceNode::Join(TweenNode& child) {
    Place(lastStart_, &child, {});
}

void SequenceNode::Insert(float time, TweenNode& child) {
    Place(time, &child, {});
}

void SequenceNode::AppendCallback(std::function<void()> callback) {
    Place(duration_, nullptr, std::move(callback));
}

void SequenceNode::InsertCallback(float time, std::function<void()> callback) {
    Place(time, nullptr, std::move(callback));
}

// Stores no item and only lengthens the timeline. With duration_ at 2, an interval of 1 moves it
// to 3, and a Join right after starts at 2, together with the gap.
void SequenceNode::AppendInterval(float seconds) {
    lastStart_ = duration_;
    duration_ += seconds;
}

std::vector<TweenNode*> SequenceNode::Children() const {
    std::vector<TweenNode*> children;
    for (const Item& item : items_) {
        if (item.child != nullptr) {
            children.push_back(item.child);
        }
    }
    return children;
}

void SequenceNode::Rewind() {
    TweenNode::Rewind();
    RewindItems();
    loop_ = 0;
}

void SequenceNode::Apply(float loopTime, int64_t loop) {
    if (loop != loop_) {
        // Finish the play in progress before the next one starts from the beginning.
        RunTo(duration_);
        // A callback run just above may have killed the timeline, and its children with it.
        if (killed) {
            return;
        }
        RewindItems();
        loop_ = loop;
    }
    RunTo(loopTime);
}

void SequenceNode::Place(float start, TweenNode* child, std::function<void()> callback) {
    // The length is read once, so a child's delay and loops must be set before placing. A 0.5
    // second tween with delay 1 and two loops, placed at 3, ends at 5.
    float length = child ? child->TotalDuration() : 0;
    lastStart_ = start;
    duration_ = std::max(duration_, start + length);
    // upper_bound lands behind items with an equal start, which keeps their adding order.
    auto after = std::upper_bound(items_.begin(), items_.end(), start,
                                  [](float time, const Item& item) { return time < item.start; });
    items_.insert(after, Item{start, child, std::move(callback), false});
}

void SequenceNode::RunTo(float time) {
    // Callbacks may kill this timeline; they cannot add items to it once it plays.
    for (Item& item : items_) {
        // The items are sorted, so the first one that starts later ends the scan.
        if (killed || item.start > time) {
            return;
        }
        if (item.child != nullptr) {
            item.child->PlayTo(time - item.start);
        } else if (!item.fired) {
            item.fired = true;
            if (item.callback) {
                item.callback();
            }
        }
    }
}

void SequenceNode::RewindItems() {
    for (Item& item : items_) {
        item.fired = false;
        if (item.child != nullptr) {
            item.child->Rewind();
        }
    }
}

} // namespace pc
