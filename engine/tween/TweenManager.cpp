/*
 * Owns the tween nodes in reusable slots and advances the top-level ones once per Update. Killing
 * only flags a node and queues its id; FinishPass frees it later, so pointers held during a pass
 * stay valid. Nodes added during a pass wait in added_, which keeps roots_ unchanged while it is
 * being iterated.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/SequenceNode.h"

namespace pc {

// Slot 0 is occupied from the start, so no tween gets the slot number that marks an empty id.
TweenManager::TweenManager() : slots_(1) {}

// A reused slot keeps the generation FinishPass left it with, so the new id differs from those of
// earlier tenants.
TweenId TweenManager::Add(std::unique_ptr<TweenNode> node) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenId id{slot, slots_[slot].generation};
    node->id = id;
    (inPass_ ? added_ : roots_).push_back(node.get());
    slots_[slot].node = std::move(node);
    return id;
}

TweenNode* TweenManager::Find(TweenId id) const {
    if (id.empty() || id.slot >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[id.slot];
    return slot.generation == id.generation ? slot.node.get() : nullptr;
}

void TweenManager::Update(const TimeState& time) {
    auto scaled = static_cast<float>(time.deltaTime);
    auto unscaled = static_cast<float>(time.unscaledDeltaTime);
    inPass_ = true;
    for (TweenNode* node : roots_) {
        if (node->killed || node->parent != nullptr || node->paused) {
            continue;
        }
        // While this is set, a Kill with complete coming from a callback only leaves a request,
        // which is met right after PlayTo returns.
        node->updating = true;
        node->PlayTo(node->elapsed() + (node->ignoreTimeScale ? unscaled : scaled));
        if (node->completeRequested) {
            node->Complete();
        }
        node->updating = false;
        if (node->done || node->completeRequested) {
            MarkKilled(*node);
        }
    }
    inPass_ = false;
    FinishPass();
}

// Without complete the node is only marked. Outside a pass it therefore stays allocated until the
// next Update ends.
void TweenManager::Kill(TweenNode& node, bool complete) {
    if (node.killed) {
        return;
    }
    if (complete) {
        if (node.updating) {
            // Finishing it here would re-enter its own update; the pass completes it afterwards.
            node.completeRequested = true;
            return;
        }
        node.updating = true;
        node.Complete();
        node.updating = false;
    }
    // A callback run by Complete may already have killed the node; MarkKilled then returns without
    // queueing it twice.
    MarkKilled(node);
}

void TweenManager::MarkKilled(TweenNode& node) {
    if (node.killed) {
        return;
    }
    node.killed = true;
    killed_.push_back(node.id);
    if (auto* sequence = dynamic_cast<SequenceNode*>(&node)) {
        for (TweenNode* child : sequence->Children()) {
            MarkKilled(*child);
        }
    }
}

void TweenManager::FinishPass() {
    roots_.insert(roots_.end(), added_.begin(), added_.end());
    added_.clear();
    // This must come before the slots are reset, since the test reads through the node pointers.
    // Nested tweens leave the list but keep their slots.
    std::erase_if(roots_, [](const TweenNode* node) { return node->killed || node->parent; });
    for (TweenId id : killed_) {
        Slot& slot = slots_[id.slot];
        if (slot.generation == id.generation) {
            slot.node.reset();
            // After this an old id of slot 3, generation 1 no longer matches slot 3, generation 2.
            ++slot.generation;
            freeSlots_.push_back(id.slot);
        }
    }
    killed_.clear();
}

} // namespace pc
