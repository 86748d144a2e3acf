#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class SdkJournal;

/// The haptic kinds the game plays.
enum class HapticKind { Selection, LightImpact, MediumImpact, SoftImpact };

/// "selection", "lightImpact", "mediumImpact" or "softImpact".
const char* HapticKindName(HapticKind kind);

/// One haptic felt by the player.
struct HapticPlay {
    int64_t frame = 0;
    HapticKind kind = HapticKind::Selection;
};

/// The local haptics package. It starts switched on. While switched off a haptic is not felt:
/// it is left out of plays() (the call journal still notes it as suppressed).
class HapticsService {
public:
    explicit HapticsService(SdkJournal& journal) : journal_(journal) {}

    void Haptic(HapticKind kind);
    void SetGlobalHaptic(bool on);
    bool globalHaptic() const { return on_; }

    /// Every haptic played while switched on, oldest first.
    const std::vector<HapticPlay>& plays() const { return plays_; }

private:
    SdkJournal& journal_;
    bool on_ = true;
    std::vector<HapticPlay> plays_;
};

} // namespace pc
