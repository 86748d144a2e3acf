/*
 * Keeps a list of listeners for each event type and calls them when the event is raised. Invoke
 * records the raise, stamps the payload with its event, then walks a copy of the list, resolving
 * each owner's handle before the call. A type is in the map only while it has listeners, so a
 * missing entry is enough to tell that nobody listens.
 */
#include "game/core/EventCenter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"

namespace pc {

void EventCenter::Add(MyEventType type, const Listener& listener) {
    listeners_[type].push_back(listener);
}

void EventCenter::Remove(MyEventType type, const Listener& listener) {
    auto entry = listeners_.find(type);
    if (entry == listeners_.end()) {
        Log::Error(kNoListenerToRemoveLog, EventName(type));
        return;
    }
    std::vector<Listener>& list = entry->second;
    auto last = std::find(list.rbegin(), list.rend(), listener);
    // A pair that is not in a list with other listeners is passed over without an error line.
    if (last != list.rend()) {
        // A reverse iterator's base() is one element further on, hence the extra step: removing A
        // from A, B, A erases index 2 and leaves A, B.
        list.erase(std::next(last).base());
    }
    if (list.empty()) {
        listeners_.erase(entry);
    }
}

void EventCenter::RemoveListener(MyEventType type) {
    if (listeners_.erase(type) == 0) {
        Log::Error(kNoListenersLog, EventName(type));
    }
}

void EventCenter::Record(MyEventType type, const EventPayload& payload) {
    if (raised_.size() >= kRaisedLimit) {
        // Only the first drop warns; ClearRaised resets the count, so a record that fills again
        // warns again.
        if (droppedRaises_++ == 0) {
            Log::Warning("The record of raised events is full at {}; later raises are counted, "
                         "not kept",
                         kRaisedLimit);
        }
        return;
    }
    RaisedEvent record{0, 0, 0, type, payload.Summary()};
    if (Engine* engine = Engine::TryCurrent()) {
        record.frame = engine->time().frameCount;
        record.time = engine->time().time;
        record.realtime = engine->time().unscaledTime;
    }
    raised_.push_back(std::move(record));
}

void EventCenter::ClearRaised() {
    raised_.clear();
    droppedRaises_ = 0;
}

void EventCenter::Invoke(MyEventType type, const EventPayload& raisedPayload) {
    // Recorded before the lookup, so raises that nobody listens to are kept too.
    Record(type, raisedPayload);
    EventPayload payload = raisedPayload.RaisedAs(type);

    auto entry = listeners_.find(type);
    if (entry == listeners_.end()) {
        Log::Error(kNoListenersLog, EventName(type));
        return;
    }
    // Copied because a handler may add or remove listeners, which could invalidate the iterators
    // of the live list.
    std::vector<Listener> snapshot = entry->second;
    for (const Listener& listener : snapshot) {
        if (Object* owner = ResolveHandle(listener.owner)) {
            listener.call(owner, payload);
        } else {
            // A listener whose object is gone would have called freed memory; drop it instead.
            Log::Error(kDeadListenerLog, EventName(type));
            // An earlier handler may have dropped the whole entry; Remove would then log a second
            // error.
            if (HasEntry(type)) {
                Remove(type, listener);
            }
        }
    }
}

void EventCenter::Clear() {
    listeners_.clear();
}

} // namespace pc
