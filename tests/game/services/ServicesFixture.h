#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/GameTest.h"
#include "game/services/AdAccountSettings.h"
#include "game/services/AdMediation.h"

namespace pc::test {

/// Service stand-ins over an empty preferences store.
class ServicesTest : public GameTest {
protected:
    /// The ad wrapper with its SDK initialised and the first loads answered; analytics and
    /// attribution are running.
    AdMediation* StartAds(AdFillMode mode = AdFillMode::Fill) {
        StartSdk(WithAds(mode));
        sdk->analytics().Initialize();
        sdk->attribution().Initialize();
        AdMediation* ad = AdMediation::AD();
        ad->InitAdSdk({});
        RunSeconds(AdNetwork::kInitializeSeconds + AdNetwork::kLoadSeconds);
        return ad;
    }

    /// Names of the attribution's custom events, oldest first.
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> names;
        for (const ServiceEvent& event : sdk->attribution().events()) {
            if (event.kind == "custom") {
                names.push_back(event.name);
            }
        }
        return names;
    }

    /// The frames of the journal's entries of a service whose call starts with `prefix`.
    std::vector<int64_t> CallFrames(const std::string& service, const std::string& prefix) const {
        std::vector<int64_t> frames;
        for (const SdkCall& call : sdk->journal().calls()) {
            if (call.service == service && call.call.starts_with(prefix)) {
                frames.push_back(call.frame);
            }
        }
        return frames;
    }

    /// Index of the first journal entry of the service whose call starts with `prefix`, or -1.
    long CallIndex(const std::string& service, const std::string& prefix) const {
        const auto& calls = sdk->journal().calls();
        auto found = std::find_if(calls.begin(), calls.end(), [&](const SdkCall& call) {
            return call.service == service && call.call.starts_with(prefix);
        });
        return found == calls.end() ? -1 : static_cast<long>(found - calls.begin());
    }
};

} // namespace pc::test
