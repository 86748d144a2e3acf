/*
 * Reads and describes the one value a payload holds. A typed read asks the variant for exactly its
 * own type; on a mismatch it calls ReportWrongRead and returns a default instead of throwing. The
 * report joins the type wanted, the type carried and the Summary text, and names the event once
 * RaisedAs has stamped it.
 */
#include "game/core/EventPayload.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/scene/GameObject.h"

namespace pc {

namespace {

// Anything but the three value types is worded as a component, so a new kind of value needs its
// own case here.
std::string Described(const std::type_info& type) {
    if (type == typeid(int)) {
        return "an integer";
    }
    if (type == typeid(float)) {
        return "a float";
    }
    if (type == typeid(Color)) {
        return "a colour";
    }
    return "a component " + TypeName(type);
}

} // namespace

int EventPayload::AsInt() const {
    const int* value = std::get_if<int>(&value_);
    if (value == nullptr) {
        ReportWrongRead(typeid(int));
    }
    return value ? *value : 0;
}

float EventPayload::AsFloat() const {
    const float* value = std::get_if<float>(&value_);
    // Nothing is converted: a payload made from the integer 3 logs an error here and reads as 0,
    // not 3.
    if (value == nullptr) {
        ReportWrongRead(typeid(float));
    }
    return value ? *value : 0.0f;
}

Color EventPayload::AsColor() const {
    const Color* value = std::get_if<Color>(&value_);
    if (value == nullptr) {
        ReportWrongRead(typeid(Color));
    }
    return value ? *value : Color::white();
}

EventPayload EventPayload::RaisedAs(MyEventType event) const {
    // The stamp goes on a copy, so the sender's payload stays unchanged and can be raised again
    // for another event.
    EventPayload delivered = *this;
    delivered.event_ = event;
    return delivered;
}

void EventPayload::ReportWrongRead(const std::type_info& expected) const {
    struct Carried {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(int) const { return Described(typeid(int)); }
        std::string operator()(float) const { return Described(typeid(float)); }
        std::string operator()(const Color&) const { return Described(typeid(Color)); }
        std::string operator()(const Ref<Component>& ref) const {
            Component* component = ref.Get();
            // Dereferencing gives the object's actual class, not Component; the null test must
            // come first, as typeid on a dereferenced null pointer throws.
            return component ? Described(typeid(*component)) : "a destroyed component";
        }
    };
    std::string event = event_ ? fmt::format("The payload of {}", EventName(*event_))
                               : std::string("A payload read outside any event");
    // A payload of 0.5 read through AsInt is reported as read as an integer but carrying a float
    // (0.5).
    Log::Error("{} was read as {} but carries {} ({}); the reader gets the default", event,
               Described(expected), std::visit(Carried{}, value_), Summary());
}

std::string EventPayload::Summary() const {
    struct Describe {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(int value) const { return std::to_string(value); }
        // The g format drops trailing zeros, so the float 1.0 and the integer 1 both appear as
        // "1".
        std::string operator()(float value) const { return fmt::format("{:g}", value); }
        std::string operator()(const Color& c) const {
            return fmt::format("rgba({:g},{:g},{:g},{:g})", c.r, c.g, c.b, c.a);
        }
        std::string operator()(const Ref<Component>& ref) const {
            Component* component = ref.Get();
            return component ? component->gameObject()->path() : "destroyed component";
        }
    };
    return std::visit(Describe{}, value_);
}

} // namespace pc
