#pragma once

#include "engine/scene/Component.h"

namespace pc {

class GestureUiSwitch;

/// Forwards one switch to the touch-gesture package: whether gestures that start over interface
/// elements are reported. An interface element (a toggle) may be bound to SetCompatibility.
class UICompatibility : public Component {
public:
    /// The package's switch; set where the object is built. Can be null (then setting it logs
    /// an error).
    GestureUiSwitch* gestures = nullptr;

    void SetCompatibility(bool value);
};

} // namespace pc
