#include "game/core/HapticVibration.h"

#include "sdk/Sdk.h"

namespace pc {

void HapticVibration::Haptic(HapticKind kind) {
    Sdk::Haptics().Haptic(kind);
}

void HapticVibration::SetGlobalHaptic(bool on) {
    Sdk::Haptics().SetGlobalHaptic(on);
}

} // namespace pc
