#pragma once

#include "game/core/Singleton.h"
#include "sdk/HapticsService.h"

namespace pc {

/// The game's front to the haptics package.
class HapticVibration : public Singleton<HapticVibration> {
public:
    /// Plays one haptic of the kind (not felt while haptics are switched off).
    void Haptic(HapticKind kind);
    /// Switches every haptic of the package on or off.
    void SetGlobalHaptic(bool on);
    /// The package's plain vibration.
    void Vibrate();
    /// A short tap: intensity and sharpness from 0 to 1.
    void TransientHaptic(float intensity, float sharpness);
    /// A buzz of `duration` seconds: intensity and sharpness from 0 to 1.
    void ContinuousHaptic(float intensity, float sharpness, float duration);
    /// Whether this device can vibrate.
    bool GetCurDeviceSupportVibration() const;

private:
    friend class Singleton<HapticVibration>;
    HapticVibration() = default;
};

} // namespace pc
