#pragma once

#include <concepts>
#include <cstddef>

#include "engine/scene/Object.h"

namespace pc {

/// Resolves a handle through the running engine's registry; nullptr once the object is gone
/// (or when no engine runs).
Object* ResolveHandle(ObjectHandle handle);

/// A weak reference to a game object or component. It reads as empty once its target has been
/// destroyed (destruction takes effect at the end of the frame in which it was asked for).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle()) {}

    /// The target, or nullptr when empty or destroyed.
    T* Get() const {
        Object* object = ResolveHandle(handle_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectHandle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectHandle handle_;
};

} // namespace pc
