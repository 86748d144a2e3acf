#pragma once

#include <map>
#include <string>

namespace pc {

/// One event recorded by the analytics or attribution stand-in.
struct ServiceEvent {
    /// "initialize", "progression", "ad", "remoteConfigUpdated" or "custom".
    std::string kind;
    /// The event's name: a progression ("00012"), an ad placement, a custom event's name;
    /// empty for initialisation and configuration updates.
    std::string name;
    /// Further fields by name (a progression's "status", an ad event's "action", "adType",
    /// "network"); can be empty.
    std::map<std::string, std::string> details;
};

} // namespace pc
