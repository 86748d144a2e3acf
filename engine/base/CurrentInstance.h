#pragma once

#include <cassert>

namespace pc {

/// Stops the program with a message naming the missing engine (a facade called with none
/// running is a programming error).
[[noreturn]] void NoEngineRunning();

/// The running engine's instance of T, as the static facades of T's module reach it (Time,
/// Input, Physics::Raycast, Resources, ...), so that a module needs none of the modules above it
/// to find its own part of the engine. The engine installs each part it owns with one of these
/// for as long as it runs; one engine runs at a time.
template <typename T>
class CurrentInstance {
public:
    explicit CurrentInstance(T& instance) {
        assert(current_ == nullptr && "only one Engine may run at a time");
        current_ = &instance;
    }
    ~CurrentInstance() { current_ = nullptr; }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    static T& Get() {
        if (current_ == nullptr) {
            NoEngineRunning();
        }
        return *current_;
    }
    /// Null while no engine runs.
    static T* TryGet() { return current_; }

private:
    static inline T* current_ = nullptr;
};

} // namespace pc
