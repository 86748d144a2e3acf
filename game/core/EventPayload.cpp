#include "game/core/EventPayload.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"

namespace pc {

int EventPayload::AsInt() const {
    const int* value = std::get_if<int>(&value_);
    return value ? *value : 0;
}

float EventPayload::AsFloat() const {
    const float* value = std::get_if<float>(&value_);
    return value ? *value : 0.0f;
}

Color EventPayload::AsColor() const {
    const Color* value = std::get_if<Color>(&value_);
    return value ? *value : Color::white();
}

std::string EventPayload::Summary() const {
    struct Describe {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(int value) const { return std::to_string(value); }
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
