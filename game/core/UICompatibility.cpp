#include "game/core/UICompatibility.h"

#include "engine/base/Log.h"
#include "game/core/GestureUiSwitch.h"

namespace pc {

void UICompatibility::SetCompatibility(bool value) {
    if (gestures == nullptr) {
        Log::Error("UICompatibility: no gesture switch is set on '{}'", gameObject()->name());
        return;
    }
    gestures->SetUiCompatibility(value);
}

} // namespace pc
