/*
 * Records haptic requests instead of driving a device. The public methods check or clean their
 * arguments, stamp the play with the current frame and pass it to Play, which applies the global
 * switch.
 */
#include "sdk/HapticsService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "sdk/SdkJournal.h"

namespace pc {

namespace {

constexpr const char* kService = "haptics";

// Limits a value to 0 to 1: 1.7 becomes 1 and -0.2 becomes 0. The finite test is needed because
// clamp lets NaN through; it also turns infinity into 0 rather than 1.
float Unit(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

} // namespace

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return "selection";
    case HapticKind::LightImpact:
        return "lightImpact";
    case HapticKind::MediumImpact:
        return "mediumImpact";
    case HapticKind::SoftImpact:
        return "softImpact";
    case HapticKind::Success:
        return "success";
    case HapticKind::Warning:
        return "warning";
    case HapticKind::Failure:
        return "failure";
    case HapticKind::HeavyImpact:
        return "heavyImpact";
    case HapticKind::RigidImpact:
        return "rigidImpact";
    case HapticKind::Vibrate:
        return "vibrate";
    case HapticKind::Transient:
        return "transient";
    case HapticKind::Continuous:
        return "continuous";
    }
    return "selection";
}

void HapticsService::Haptic(HapticKind kind) {
    // These kinds have methods of their own. They are refused before Play, so they reach neither
    // the journal nor plays_.
    if (kind == HapticKind::Vibrate || kind == HapticKind::Transient ||
        kind == HapticKind::Continuous) {
        Log::Error(kNotAPresetLog, HapticKindName(kind));
        return;
    }
    Play(std::string("Haptic ") + HapticKindName(kind), {Time::frameCount(), kind});
}

void HapticsService::Vibrate() {
    Play("Vibrate", {Time::frameCount(), HapticKind::Vibrate});
}

void HapticsService::TransientHaptic(float intensity, float sharpness) {
    HapticPlay play{Time::frameCount(), HapticKind::Transient, Unit(intensity), Unit(sharpness)};
    // The journal text is built from the limited values, so it agrees with the recorded play.
    Play(fmt::format("TransientHaptic {:g} {:g}", play.intensity, play.sharpness), play);
}

void HapticsService::ContinuousHaptic(float intensity, float sharpness, float duration) {
    // A negative or non-finite duration becomes 0; there is no upper limit.
    HapticPlay play{Time::frameCount(), HapticKind::Continuous, Unit(intensity), Unit(sharpness),
                    std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f};
    Play(fmt::format("ContinuousHaptic {:g} {:g} {:g}", play.intensity, play.sharpness,
                     play.duration),
         play);
}

// Journaled whatever the current setting, and plays already recorded are kept.
void HapticsService::SetGlobalHaptic(bool on) {
    journal_.Record(kService, on ? "SetGlobalHaptic on" : "SetGlobalHaptic off");
    on_ = on;
}

// While haptics are off, a call is still journaled, as in "Vibrate suppressed", but plays_ gains
// nothing.
void HapticsService::Play(std::string call, HapticPlay play) {
    journal_.Record(kService, on_ ? call : call + " suppressed");
    if (on_) {
        plays_.push_back(play);
    }
}

} // namespace pc
