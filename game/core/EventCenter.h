#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/EventPayload.h"
#include "game/core/MyEventType.h"
#include "game/core/Singleton.h"

namespace pc {

/// The event bus. A listener is a member function of a live object (a component), identified by
/// the object and the function: adding the same pair twice calls it twice, and a removal takes
/// the last registration. Listeners run synchronously in the order they were added; a raise
/// reads its listener list first, so changes made by a handler count from the next raise.
class EventCenter : public Singleton<EventCenter> {
public:
    /// One raise of an event, kept for the state dump.
    struct RaisedEvent {
        int64_t frame = 0;
        /// Game time (scaled) since launch.
        double time = 0;
        /// Real time (unscaled) since launch.
        double realtime = 0;
        MyEventType type = MyEventType::GameStart;
        std::string payload;
    };

    /// Registers `Method` of `owner`: `void Owner::Method(const EventPayload&)`, or
    /// `void Owner::Method()` for events whose payload it ignores.
    template <auto Method, typename Owner>
    void AddListener(MyEventType type, Owner* owner) {
        Add(type, {owner->handle(), &Call<Method, Owner>});
    }
    template <auto Method, typename Owner>
    void RemoveListener(MyEventType type, Owner* owner) {
        Remove(type, {owner->handle(), &Call<Method, Owner>});
    }
    /// Logged with the event's name when it is raised, or all its listeners are dropped, while
    /// it has none; and (without the colon) when a listener is removed from an event without any.
    static constexpr const char* kNoListenersLog = "不存在该事件类型:{}";
    static constexpr const char* kNoListenerToRemoveLog = "不存在该事件类型{}";
    /// Logged with the event's name when a raise finds a listener whose object is gone.
    static constexpr const char* kDeadListenerLog =
        "A listener of {} belongs to a destroyed object and was dropped";
    /// Drops every listener of the event.
    void RemoveListener(MyEventType type);
    /// Calls every listener of the event with the payload.
    void Invoke(MyEventType type, const EventPayload& payload = {});
    /// Drops every listener of every event.
    void Clear();

    bool HasEntry(MyEventType type) const { return listeners_.contains(type); }
    /// The raises since start or the last ClearRaised (oldest first), at most kRaisedLimit.
    const std::vector<RaisedEvent>& raised() const { return raised_; }
    /// How many raises were not kept because the record was full.
    int64_t droppedRaises() const { return droppedRaises_; }
    void ClearRaised();

    /// The record keeps at most this many raises, as the log capture keeps its first lines;
    /// later ones are counted, not stored.
    static constexpr size_t kRaisedLimit = 200000;

private:
    friend class Singleton<EventCenter>;
    EventCenter() = default;

    using Thunk = void (*)(Object* owner, const EventPayload& payload);
    struct Listener {
        ObjectHandle owner;
        Thunk call;
        bool operator==(const Listener&) const = default;
    };

    template <auto Method, typename Owner>
    static void Call(Object* owner, const EventPayload& payload) {
        auto* self = static_cast<Owner*>(owner);
        if constexpr (std::is_invocable_v<decltype(Method), Owner*, const EventPayload&>) {
            (self->*Method)(payload);
        } else {
            (self->*Method)();
        }
    }

    void Add(MyEventType type, const Listener& listener);
    void Remove(MyEventType type, const Listener& listener);

    std::map<MyEventType, std::vector<Listener>> listeners_;
    void Record(MyEventType type, const EventPayload& payload);

    std::vector<RaisedEvent> raised_;
    int64_t droppedRaises_ = 0;
};

} // namespace pc
