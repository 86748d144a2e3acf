#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <variant>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/MyEventType.h"

namespace pc {

/// The one untyped value an event carries: nothing, an integer, a float, a colour, or one of
/// the game's components. Handlers read it as the type their event is documented to carry; a
/// read as another type logs an error naming the event, the type read and the type carried, and
/// yields that type's default.
class EventPayload {
public:
    EventPayload() = default;
    EventPayload(int value) : value_(value) {}
    EventPayload(float value) : value_(value) {}
    EventPayload(const Color& value) : value_(value) {}
    EventPayload(Component* component) : value_(Ref<Component>(component)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    /// The integer carried, or 0 when it carries something else.
    int AsInt() const;
    /// The float carried, or 0 when it carries something else.
    float AsFloat() const;
    /// The colour carried, or opaque white when it carries something else.
    Color AsColor() const;
    /// The component carried when it is a T and still alive, else null (a component destroyed
    /// since the raise is not a wrong read).
    template <typename T>
    T* As() const {
        const auto* ref = std::get_if<Ref<Component>>(&value_);
        if (ref == nullptr) {
            ReportWrongRead(typeid(T));
            return nullptr;
        }
        Component* component = ref->Get();
        if (component == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(component);
        if (typed == nullptr) {
            ReportWrongRead(typeid(T));
        }
        return typed;
    }

    /// A short text for logs and the state dump: "none", "3", "0.5", "rgba(1,0,0,1)",
    /// "GalleryPanel/Level05".
    std::string Summary() const;

private:
    friend class EventCenter;

    /// The same value, as delivered for a raise of `event` (wrong reads then name it).
    EventPayload RaisedAs(MyEventType event) const;
    void ReportWrongRead(const std::type_info& expected) const;

    std::variant<std::monostate, int, float, Color, Ref<Component>> value_;
    std::optional<MyEventType> event_;
};

} // namespace pc
