#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace pc {

/// A timeline: tweens and callbacks placed at times, played in linear time. Its length is the end
/// of its last item. The Sequence handle checks what may be added; this class only lays it out.
class SequenceNode : public TweenNode {
public:
    SequenceNode() : TweenNode(0) {}

    /// After everything added so far.
    void Append(TweenNode& child);
    /// At the start of the item added last.
    void Join(TweenNode& child);
    void Insert(float time, TweenNode& child);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float time, std::function<void()> callback);
    void AppendInterval(float seconds);

    /// The tweens placed in the timeline, in order of their start times.
    std::vector<TweenNode*> Children() const;

    void Rewind() override;

protected:
    void Apply(float loopTime, int64_t loop) override;

private:
    struct Item {
        float start = 0;
        /// Null for a callback.
        TweenNode* child = nullptr;
        std::function<void()> callback;
        bool fired = false;
    };

    /// Adds a tween (child) or a callback at `start`.
    void Place(float start, TweenNode* child, std::function<void()> callback);
    /// Runs every item that starts up to `time` into this play.
    void RunTo(float time);
    void RewindItems();

    /// Sorted by start time; items at the same time keep the order they were added in.
    std::vector<Item> items_;
    float lastStart_ = 0;
    int64_t loop_ = 0;
};

} // namespace pc
