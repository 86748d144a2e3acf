#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// Forwards one switch to the touch-gesture package: whether gestures that start over interface
/// elements are reported. An interface element (a toggle) may be bound to SetCompatibility.
class UICompatibility : public Component {
public:
    void SetCompatibility(bool value);
};

} // namespace pc
