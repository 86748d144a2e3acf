#pragma once

#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace pc::test {

/// Whether a player sees the widget: its object is active in the hierarchy, and something it
/// (or a widget below it) draws is in this frame's UI draw list, not faded out by its canvas
/// groups or its own colour, and at least partly inside the screen. Null is not on screen.
bool OnScreen(const GameObject* object);

template <typename T>
bool OnScreen(const Ref<T>& target) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return OnScreen(target.Get());
    } else {
        return target && OnScreen(target->gameObject());
    }
}

} // namespace pc::test
