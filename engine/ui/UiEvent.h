#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Ref.h"

namespace pc {

/// Names one added listener; 0 is never given out.
using ListenerId = uint64_t;

/// The listeners of a widget event (a button's click, a slider's change), called in the order
/// they were added. Adding a handler twice calls it twice; each removal removes one.
template <typename... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a listener; an empty handler is refused with an error line (and gives 0).
    ListenerId AddListener(Handler handler) { return Add({}, false, std::move(handler)); }
    /// Adds a listener that lives as long as `owner`: once the owner is destroyed it is skipped
    /// and dropped.
    ListenerId AddListener(const Ref<Object>& owner, Handler handler) {
        return Add(owner, true, std::move(handler));
    }
    /// Removes one listener; false when it is not (or no longer) there.
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->id == id) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// Calls every listener present when the call starts (a listener may add or remove others;
    /// those removed meanwhile are still called this once).
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
        std::vector<Listener> calling = listeners_;
        for (const Listener& listener : calling) {
            if (!listener.owned || listener.owner) {
                listener.handler(args...);
            }
        }
    }

private:
    struct Listener {
        ListenerId id;
        Ref<Object> owner;
        bool owned;
        Handler handler;
    };

    ListenerId Add(const Ref<Object>& owner, bool owned, Handler handler) {
        if (!handler) {
            Log::Error("UiEvent::AddListener: the handler is empty; nothing added");
            return 0;
        }
        listeners_.push_back({++lastId_, owner, owned, std::move(handler)});
        return lastId_;
    }

    std::vector<Listener> listeners_;
    ListenerId lastId_ = 0;
};

} // namespace pc
