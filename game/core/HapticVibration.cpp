/*
 * Forwards each call with its arguments unchanged to the service Sdk::Haptics() returns at that
 * moment; nothing is stored, clamped or checked here, so an intensity outside 0 to 1 reaches the
 * service as given.
 */
#include "game/core/HapticVibration.h"

#include "sdk/Sdk.h"

namespace pc {

void HapticVibration::Haptic(HapticKind kind) {
    Sdk::Haptics().Haptic(kind);
}

void HapticVibration::SetGlobalHaptic(bool on) {
    Sdk::Haptics().SetGlobalHaptic(on);
}

void HapticVibration::Vibrate() {
    Sdk::Haptics().Vibrate();
}

void HapticVibration::TransientHaptic(float intensity, float sharpness) {
    Sdk::Haptics().TransientHaptic(intensity, sharpness);
}

void HapticVibration::ContinuousHaptic(float intensity, float sharpness, float duration) {
    Sdk::Haptics().ContinuousHaptic(intensity, sharpness, duration);
}

bool HapticVibration::GetCurDeviceSupportVibration() const {
    return Sdk::Haptics().DeviceSupportsVibration();
}

} // namespace pc
