#include "engine/paint/PaintSystem.h"

#include <algorithm>

#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"

namespace pc {

namespace {

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

void PaintSystem::Add(PaintableTexture* paintable) {
    AddOnce(paintables_, paintable);
}
void PaintSystem::Remove(PaintableTexture* paintable) {
    Erase(paintables_, paintable);
}
void PaintSystem::Add(PaintMask* mask) {
    AddOnce(masks_, mask);
}
void PaintSystem::Remove(PaintMask* mask) {
    Erase(masks_, mask);
}
void PaintSystem::Add(ChangeCounter* counter) {
    AddOnce(counters_, counter);
}
void PaintSystem::Remove(ChangeCounter* counter) {
    Erase(counters_, counter);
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
    int64_t changed = 0;
    int64_t masked = 0;
    for (const ChangeCounter* counter : counters_) {
        changed += counter->changedCount();
        masked += counter->maskedCount();
    }
    return masked > 0 ? static_cast<float>(static_cast<double>(changed) / masked) : 0.0f;
}

void PaintSystem::NotifyChanged(const PaintableTexture& paintable, const PixelRect& changed) {
    for (ChangeCounter* counter : counters_) {
        if (counter->paintable.Get() == &paintable) {
            counter->Update(changed);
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
