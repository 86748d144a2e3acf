/*
 * Records named attribution events in memory once Initialize has run; calls are journaled even
 * when the event is then dropped.
 */
#include "sdk/AttributionService.h"

#include "engine/base/Log.h"
#include "sdk/SdkJournal.h"

namespace pc {

namespace {

constexpr const char* kService = "attribution";

} // namespace

void AttributionService::Initialize() {
    journal_.Record(kService, "Initialize");
    if (initialized_) {
        Log::Warning("AttributionService::Initialize: already initialised; ignored");
        return;
    }
    initialized_ = true;
    events_.push_back({"initialize", "", {}});
}

void AttributionService::TrackEvent(const std::string& name) {
    journal_.Record(kService, "TrackEvent " + name);
    // Tested before the initialised flag, so a nameless event is reported as nameless even when
    // Initialize has not run either.
    if (name.empty()) {
        Log::Error("AttributionService::TrackEvent: the event has no name; dropped");
        return;
    }
    if (!initialized_) {
        Log::Error("AttributionService::TrackEvent: call Initialize first; {} is dropped", name);
        return;
    }
    events_.push_back({"custom", name, {}});
}

} // namespace pc
