#include "sdk/HapticsService.h"

#include <string>

#include "engine/scene/Time.h"
#include "sdk/SdkJournal.h"

namespace pc {

namespace {

constexpr const char* kService = "haptics";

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
    }
    return "selection";
}

void HapticsService::Haptic(HapticKind kind) {
    std::string call = std::string("Haptic ") + HapticKindName(kind);
    journal_.Record(kService, on_ ? call : call + " suppressed");
    if (on_) {
        plays_.push_back({Time::frameCount(), kind});
    }
}

void HapticsService::SetGlobalHaptic(bool on) {
    journal_.Record(kService, on ? "SetGlobalHaptic on" : "SetGlobalHaptic off");
    on_ = on;
}

} // namespace pc
