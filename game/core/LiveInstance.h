#pragma once

#include "engine/scene/Ref.h"
#include "game/core/GameContext.h"

namespace pc {

/// The live object of type T that a game class reaches through a static (its controller, its
/// service), kept by the live GameContext so that it never outlasts its run. One per T and run.
template <typename T>
class LiveInstance {
public:
    LiveInstance() = default;
    LiveInstance(const LiveInstance&) = delete;
    LiveInstance& operator=(const LiveInstance&) = delete;

    /// The object, or null when none was set in this run, it is gone or no run is alive.
    T* Get() const {
        GameContext* context = GameContext::TryCurrent();
        if (context == nullptr) {
            return nullptr;
        }
        const Held* held = context->Find<Held>();
        return held ? held->ref.Get() : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

    /// Sets the object; needs a live run, except to clear it.
    LiveInstance& operator=(T* object) {
        if (object != nullptr || GameContext::TryCurrent() != nullptr) {
            GameContext::Current().Get<Held>().ref = object;
        }
        return *this;
    }

private:
    struct Held {
        Ref<T> ref;
    };
};

} // namespace pc
