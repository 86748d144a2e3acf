#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

/// One call into a stand-in, or one callback out of it.
struct SdkCall {
    int64_t frame = 0;
    /// "ads", "analytics", "attribution", "social", "review", "haptics" or "gestures".
    std::string service;
    /// What happened, e.g. "LoadInterstitial 0123abcd" or "callback loaded"; never empty.
    std::string call;
};

/// Every call and callback of the stand-ins of a run, in order, for the state dump.
class SdkJournal {
public:
    void Record(std::string service, std::string call);
    const std::vector<SdkCall>& calls() const { return calls_; }

private:
    std::vector<SdkCall> calls_;
};

} // namespace pc
