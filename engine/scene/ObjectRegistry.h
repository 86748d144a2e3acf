#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Object.h"

namespace pc {

/// The slots behind `ObjectHandle`s. Resolving a handle whose generation has moved on yields
/// nothing, so a handle can never reach freed memory.
class ObjectRegistry {
public:
    ObjectRegistry();

    ObjectHandle Register(Object* object);
    void Unregister(ObjectHandle handle);
    /// The live object of the handle, or nullptr.
    Object* Resolve(ObjectHandle handle) const;
    size_t liveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    uint32_t id_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

} // namespace pc
