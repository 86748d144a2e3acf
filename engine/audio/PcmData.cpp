/*
 * Checks whether samples can form a clip and returns the first reason they cannot.
 */
#include "engine/audio/PcmData.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace pc {

std::string PcmData::Problem() const {
    if (channels != 1 && channels != 2) {
        return fmt::format("unsupported channel count {} (mono or stereo only)", channels);
    }
    if (frequency < kMinFrequency || frequency > kMaxFrequency) {
        return fmt::format("unsupported sample rate {} Hz", frequency);
    }
    if (samples.empty()) {
        return "no samples";
    }
    // The channel check above has already ruled out zero, so the remainder is defined. Five stereo
    // samples leave 1 over and are refused.
    if (samples.size() % channels != 0) {
        return fmt::format("{} samples do not split into {} channels", samples.size(), channels);
    }
    if (!std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); })) {
        return "a sample is not a finite number";
    }
    return {};
}

} // namespace pc
