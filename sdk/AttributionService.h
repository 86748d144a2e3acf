#pragma once

#include <string>
#include <vector>

#include "sdk/ServiceEvent.h"

namespace pc {

class SdkJournal;

/// The local attribution service: custom events by name, recorded, never sent. Events before
/// Initialize are refused.
class AttributionService {
public:
    explicit AttributionService(SdkJournal& journal) : journal_(journal) {}

    void Initialize();
    bool isInitialized() const { return initialized_; }
    /// Records the custom event `name` (never empty).
    void TrackEvent(const std::string& name);

    /// Every event so far, oldest first.
    const std::vector<ServiceEvent>& events() const { return events_; }

private:
    SdkJournal& journal_;
    bool initialized_ = false;
    std::vector<ServiceEvent> events_;
};

} // namespace pc
