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

private:
    friend class Singleton<HapticVibration>;
    HapticVibration() = default;
};

} // namespace pc
