#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pc {

/// Decoded sound: interleaved float samples in -1..1 (left first when stereo) at a sample rate.
struct PcmData {
    /// The lowest and highest sample rates a clip may have.
    static constexpr int kMinFrequency = 8000;
    static constexpr int kMaxFrequency = 192000;

    std::vector<float> samples;
    /// 1 (mono) or 2 (stereo).
    int channels = 1;
    /// Samples per second per channel.
    int frequency = 44100;

    /// Samples per channel.
    size_t frameCount() const { return channels > 0 ? samples.size() / channels : 0; }
    double lengthSeconds() const {
        return frequency > 0 ? static_cast<double>(frameCount()) / frequency : 0;
    }
    /// Why these samples cannot make a clip, or an empty string when they can.
    std::string Problem() const;
};

} // namespace pc
