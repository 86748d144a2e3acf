#pragma once

#include <cstdint>

namespace pc {

/// A generational handle: the registry that issued it, a slot in it and the generation it was
/// issued in. Slot 0 is never used, so a zero handle is empty; the registry id keeps a handle
/// kept from an earlier engine (a static, a test) from reaching an object of a later one.
struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint32_t registry = 0;

    bool empty() const { return slot == 0; }
    friend constexpr bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

/// Base of everything a `Ref<T>` can point to: game objects and their components. Each object
/// registers itself on construction and is unregistered on destruction, which moves its slot's
/// generation on so that every old handle reads empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }

private:
    ObjectHandle handle_;
};

} // namespace pc
