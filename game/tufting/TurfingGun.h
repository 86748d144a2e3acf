#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// Sits on the yarn gun; its tufting animation calls for a light vibration.
class TurfingGun : public Component {
public:
    /// A light-impact haptic.
    void TurfingHaptic();
};

} // namespace pc
