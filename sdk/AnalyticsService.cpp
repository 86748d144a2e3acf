/*
 * Keeps analytics events in memory and plays the part of a remote configuration source. Tracking
 * calls are journaled first, even when refused, and reach events_ only after Initialize. The
 * configuration values are held from construction but stay hidden behind a flag that a scheduled
 * callback sets, so callers meet the same delay as with a real fetch.
 */
#include "sdk/AnalyticsService.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "sdk/SdkJournal.h"
#include "sdk/SdkScheduler.h"

namespace pc {

namespace {

constexpr const char* kService = "analytics";

// With no default case, a compiler can warn when a status is added without a name. The final
// return only serves a value outside the enum.
const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "fail";
}

const char* ActionName(AdEventAction action) {
    switch (action) {
    case AdEventAction::RewardReceived:
        return "rewardReceived";
    }
    return "rewardReceived";
}

const char* TypeName(AdEventType type) {
    switch (type) {
    case AdEventType::Interstitial:
        return "interstitial";
    case AdEventType::RewardedVideo:
        return "rewardedVideo";
    case AdEventType::Banner:
        return "banner";
    }
    return "banner";
}

} // namespace

AnalyticsService::AnalyticsService(std::map<std::string, std::string> remoteConfig,
                                   SdkScheduler& scheduler, SdkJournal& journal)
    : remoteConfig_(std::move(remoteConfig)), scheduler_(scheduler), journal_(journal) {}

void AnalyticsService::Initialize() {
    journal_.Record(kService, "Initialize");
    if (initialized_) {
        Log::Warning("AnalyticsService::Initialize: already initialised; ignored");
        return;
    }
    initialized_ = true;
    Add({"initialize", "", {}});
    // The callback holds `this`, so the service must still exist when the delay runs out.
    scheduler_.After(kRemoteConfigSeconds, [this] {
        // Set before the event is raised, because listeners calling GetRemoteValue would otherwise
        // still get defaults.
        remoteConfigReady_ = true;
        journal_.Record(kService, "callback remote config updated");
        Add({"remoteConfigUpdated", "", {}});
        onRemoteConfigUpdated_.Invoke();
    });
}

// Start with "00012" journals "TrackProgression start 00012" and adds a progression event named
// "00012" whose status is "start".
void AnalyticsService::TrackProgression(ProgressionStatus status, const std::string& progression) {
    journal_.Record(kService,
                    fmt::format("TrackProgression {} {}", StatusName(status), progression));
    if (CheckInitialized("TrackProgression")) {
        Add({"progression", progression, {{"status", StatusName(status)}}});
    }
}

// The network name goes into the event only; the journal line leaves it out. The placement serves
// as the event's name.
void AnalyticsService::TrackAdEvent(AdEventAction action, AdEventType type,
                                    const std::string& networkName, const std::string& placement) {
    journal_.Record(kService, fmt::format("TrackAdEvent {} {} {}", ActionName(action),
                                          TypeName(type), placement));
    if (CheckInitialized("TrackAdEvent")) {
        Add({"ad",
             placement,
             {{"action", ActionName(action)},
              {"adType", TypeName(type)},
              {"network", networkName}}});
    }
}

// Before the configuration arrives, even a key that is present yields the default. Afterwards a
// stored empty string is returned as it is, not replaced by the default.
std::string AnalyticsService::GetRemoteValue(const std::string& key,
                                             const std::string& defaultValue) const {
    if (!remoteConfigReady_) {
        return defaultValue;
    }
    auto found = remoteConfig_.find(key);
    return found == remoteConfig_.end() ? defaultValue : found->second;
}

bool AnalyticsService::CheckInitialized(const char* call) const {
    if (!initialized_) {
        Log::Error(kNotInitialisedLog, call);
    }
    return initialized_;
}

void AnalyticsService::Add(ServiceEvent event) {
    events_.push_back(std::move(event));
}

} // namespace pc
