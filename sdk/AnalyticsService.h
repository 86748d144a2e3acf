#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"
#include "sdk/ServiceEvent.h"

namespace pc {

class SdkJournal;
class SdkScheduler;

enum class ProgressionStatus { Start, Complete, Fail };

/// What happened to an ad, as an ad event reports it.
enum class AdEventAction { RewardReceived };

enum class AdEventType { Interstitial, RewardedVideo, Banner };

/// The local analytics service: progression and ad events (recorded, never sent) and a remote
/// configuration taken from the command line, delivered kRemoteConfigSeconds after Initialize.
/// Events before Initialize are refused.
class AnalyticsService {
public:
    static constexpr double kRemoteConfigSeconds = 1.0;

    AnalyticsService(std::map<std::string, std::string> remoteConfig, SdkScheduler& scheduler,
                     SdkJournal& journal);

    void Initialize();
    bool isInitialized() const { return initialized_; }

    /// `progression` names the stage, e.g. the level as five digits ("00012").
    void TrackProgression(ProgressionStatus status, const std::string& progression);
    /// `networkName` is the ad network's own name; `placement` the game's name for the call site.
    void TrackAdEvent(AdEventAction action, AdEventType type, const std::string& networkName,
                      const std::string& placement);

    /// True once the remote configuration has arrived (even an empty one).
    bool IsRemoteConfigReady() const { return remoteConfigReady_; }
    /// The remote value of `key`, or `defaultValue` when it is absent or has not arrived yet.
    std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) const;
    /// Called each time remote values arrive (once, a moment after Initialize).
    UiEvent<>& onRemoteConfigUpdated() { return onRemoteConfigUpdated_; }

    /// Every event so far, oldest first.
    const std::vector<ServiceEvent>& events() const { return events_; }

    /// Logged, with the call's name, for an event tracked before Initialize.
    static constexpr const char* kNotInitialisedLog =
        "AnalyticsService::{}: call Initialize first; the event is dropped";

private:
    bool CheckInitialized(const char* call) const;
    void Add(ServiceEvent event);

    std::map<std::string, std::string> remoteConfig_;
    SdkScheduler& scheduler_;
    SdkJournal& journal_;
    bool initialized_ = false;
    bool remoteConfigReady_ = false;
    UiEvent<> onRemoteConfigUpdated_;
    std::vector<ServiceEvent> events_;
};

} // namespace pc
