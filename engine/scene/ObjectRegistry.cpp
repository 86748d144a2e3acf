/*
 * Hands out slots as handles and recycles them, with a generation per slot telling its new object
 * from its old one.
 */
#include "engine/scene/ObjectRegistry.h"

#include <cassert>

namespace pc {

namespace {

uint32_t NextRegistryId() {
    static uint32_t next = 0;
    return ++next;
}

} // namespace

ObjectRegistry::ObjectRegistry() : id_(NextRegistryId()) {
    // Takes up slot 0, so the first registered object gets slot 1.
    slots_.emplace_back();
}

ObjectHandle ObjectRegistry::Register(Object* object) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = object;
    ++live_;
    return {slot, slots_[slot].generation, id_};
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
    // A stale, foreign or empty handle changes nothing, so a slot cannot enter the free list
    // twice.
    if (Resolve(handle) == nullptr) {
        return;
    }
    Slot& slot = slots_[handle.slot];
    slot.object = nullptr;
    // An object registered in slot 3 at generation 1 leaves it at 2, so copies of its handle stop
    // resolving.
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    free_.push_back(handle.slot);
    --live_;
}

Object* ObjectRegistry::Resolve(ObjectHandle handle) const {
    if (handle.registry != id_ || handle.slot == 0 || handle.slot >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

} // namespace pc
