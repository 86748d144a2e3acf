/*
 * Forwards a call to the shared HapticVibration instance as a light impact.
 */
#include "game/tufting/TurfingGun.h"

#include "game/core/HapticVibration.h"

namespace pc {

void TurfingGun::TurfingHaptic() {
    HapticVibration::Instance().Haptic(HapticKind::LightImpact);
}

} // namespace pc
