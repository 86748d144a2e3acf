#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

class SdkJournal;

/// The package's haptics: its preset kinds (the game plays the first four), then its plain
/// vibration and its transient and continuous haptics of a given strength.
enum class HapticKind {
    Selection,
    LightImpact,
    MediumImpact,
    SoftImpact,
    Success,
    Warning,
    Failure,
    HeavyImpact,
    RigidImpact,
    Vibrate,
    Transient,
    Continuous,
};

/// The kind's name in camel case: "selection", "lightImpact", ..., "continuous".
const char* HapticKindName(HapticKind kind);

/// One haptic felt by the player.
struct HapticPlay {
    int64_t frame = 0;
    HapticKind kind = HapticKind::Selection;
    /// Transient and continuous haptics: strength and crispness, 0 to 1.
    float intensity = 0;
    float sharpness = 0;
    /// Continuous haptics: seconds.
    float duration = 0;
};

/// The local haptics package. It starts switched on. While switched off a haptic is not felt:
/// it is left out of plays() (the call journal still notes it as suppressed).
class HapticsService {
public:
    explicit HapticsService(SdkJournal& journal) : journal_(journal) {}

    /// Plays a preset kind; the three kinds below take their own calls and are refused here
    /// with an error line.
    void Haptic(HapticKind kind);
    void Vibrate();
    /// Intensity and sharpness are clamped to 0 to 1 (anything not finite counts as 0).
    void TransientHaptic(float intensity, float sharpness);
    /// As above; a negative or non-finite duration counts as 0.
    void ContinuousHaptic(float intensity, float sharpness, float duration);
    /// The local package stands for a phone with a vibration motor.
    bool DeviceSupportsVibration() const { return true; }
    void SetGlobalHaptic(bool on);
    bool globalHaptic() const { return on_; }

    /// Every haptic played while switched on, oldest first.
    const std::vector<HapticPlay>& plays() const { return plays_; }

    /// Haptic's error, with the kind's name, for a kind that has a call of its own.
    static constexpr const char* kNotAPresetLog =
        "HapticsService::Haptic plays preset kinds; {} has its own call";

private:
    /// Journals `call` and, while switched on, records the play.
    void Play(std::string call, HapticPlay play);

    SdkJournal& journal_;
    bool on_ = true;
    std::vector<HapticPlay> plays_;
};

} // namespace pc
