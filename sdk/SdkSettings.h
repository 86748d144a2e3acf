#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace pc {

/// How the local ad network answers.
enum class AdFillMode {
    /// Ads load and show.
    Fill,
    /// Every load fails for want of an ad.
    NoFill,
    /// Ads load but fail when shown.
    Fail,
    /// The network is absent: initialisation never completes.
    Off,
};

/// How the service stand-ins of a run behave, chosen on the command line.
struct SdkSettings {
    AdFillMode ads = AdFillMode::Fill;
    /// The remote configuration the analytics service delivers (key to text value); can be
    /// empty.
    std::map<std::string, std::string> remoteConfig;
    /// The social service never finishes its initialisation.
    bool socialNever = false;
    /// Review flow requests end with an error.
    bool reviewFail = false;
    /// Seeds the stand-ins' own random values (ad revenue), apart from the game's.
    uint64_t seed = 0;
};

} // namespace pc
