#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace pc {

/// The live tweens of a run (a member of Engine), updated once per frame at the tween step.
/// It owns every tween, nested ones included; a tween inside a timeline is freed together with
/// the timeline. Freed slots move their generation on, so old ids never resolve again.
///
/// Passes iterate the tweens that existed when the pass began: tweens made during a pass (from a
/// callback) take part from the next pass, and a tween killed during a pass is not touched again.
/// Killed tweens are freed at the end of a pass.
class TweenManager {
public:
    TweenManager();

    /// Takes a new tween; see Tween::Start.
    TweenId Add(std::unique_ptr<TweenNode> node);
    /// The tween of an id, or nullptr once it has been freed. Killed tweens still resolve until
    /// the end of the pass (callers check `killed`).
    TweenNode* Find(TweenId id) const;
    /// The tween step of a frame: advances every playing top-level tween by the frame's scaled
    /// seconds, or its real seconds when it ignores the time scale.
    void Update(const TimeState& time);
    /// Kills a top-level tween and everything inside it; with complete it first plays to its end.
    void Kill(TweenNode& node, bool complete);

private:
    struct Slot {
        std::unique_ptr<TweenNode> node;
        uint32_t generation = 1;
    };

    void MarkKilled(TweenNode& node);
    void FinishPass();

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    /// Top-level tweens in the order they were made; may hold killed or since-nested ones until
    /// the end of the pass.
    std::vector<TweenNode*> roots_;
    /// Made during the current pass.
    std::vector<TweenNode*> added_;
    std::vector<TweenId> killed_;
    bool inPass_ = false;
};

} // namespace pc
