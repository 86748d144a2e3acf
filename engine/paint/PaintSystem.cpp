/*
 * Holds plain pointers to the paintables, masks and counters that were added, and passes calls on
 * to them in list order. It owns none of them, so each has to be removed before it is destroyed. A
 * paintable reports its changes here, and the counters that point at it then update the counts
 * TotalChangeRatio sums.
 */
#include "engine/paint/PaintSystem.h"

#include <vector>

#include "engine/base/PushBackOnce.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"

namespace pc {

void PaintSystem::Add(PaintableTexture* paintable) {
    PushBackOnce(paintables_, paintable);
}
void PaintSystem::Remove(PaintableTexture* paintable) {
    // The others keep their order, and a pointer that is not listed changes nothing.
    std::erase(paintables_, paintable);
}
void PaintSystem::Add(PaintMask* mask) {
    PushBackOnce(masks_, mask);
}
void PaintSystem::Remove(PaintMask* mask) {
    std::erase(masks_, mask);
}
void PaintSystem::Add(ChangeCounter* counter) {
    PushBackOnce(counters_, counter);
}
void PaintSystem::Remove(ChangeCounter* counter) {
    std::erase(counters_, counter);
}

void PaintSystem::StoreAllStates() {
    for (PaintableTexture* paintable : paintables_) {
        paintable->StoreState();
    }
}

void PaintSystem::UndoAll() {
    for (PaintableTexture* paintable : paintables_) {
        paintable->Undo();
    }
}

void PaintSystem::ClearAllStates() {
    for (PaintableTexture* paintable : paintables_) {
        paintable->ClearStates();
    }
}

float PaintSystem::TotalChangeRatio() const {
    // Counts are summed before dividing, so larger areas weigh more: 50 of 100 and 0 of 300 give
    // 50 / 400 = 0.125, not the mean 0.25.
    int64_t changed = 0;
    int64_t masked = 0;
    for (const ChangeCounter* counter : counters_) {
        changed += counter->changedCount();
        masked += counter->maskedCount();
    }
    return masked > 0 ? static_cast<float>(static_cast<double>(changed) / masked) : 0.0f;
}

void PaintSystem::NotifyChanged(const PaintableTexture& paintable, const PixelRect& changed) {
    // This walks the live list, so UpdateOver must not add or remove a counter.
    for (ChangeCounter* counter : counters_) {
        if (counter->paintable.Get() == &paintable) {
            counter->UpdateOver(changed);
        }
    }
}

void PaintSystem::NotifyChanged(const PaintableTexture& paintable, const RowSpans& changed) {
    for (ChangeCounter* counter : counters_) {
        if (counter->paintable.Get() == &paintable) {
            counter->UpdateOver(changed);
        }
    }
}

void PaintSystem::NotifyRebuilt(const PaintableTexture& paintable) {
    for (ChangeCounter* counter : counters_) {
        if (counter->paintable.Get() == &paintable) {
            counter->Rebuild();
        }
    }
}

} // namespace pc
