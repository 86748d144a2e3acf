#pragma once

#include "engine/base/Asset.h"
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"

namespace pc {

/// A decoded sound, immutable once made and shared by everything that plays it. Its samples are
/// floats at the rate and channel count it was made with.
class AudioClip : public Asset {
public:
    /// A clip of generated samples; nullptr with an error line when they cannot make a clip
    /// (see PcmData::Problem).
    static std::shared_ptr<AudioClip> Create(std::string name, PcmData pcm);
    /// A clip decoded from WAV bytes; nullptr with an error line naming the clip when the bytes
    /// are damaged or of an unsupported format.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);
    /// A clip read from a WAV file and named after the file's stem; nullptr with an error line
    /// when the file cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    /// Seconds of sound at normal pitch.
    float length() const { return static_cast<float>(pcm_.lengthSeconds()); }
    /// Samples per channel.
    size_t samples() const { return pcm_.frameCount(); }
    /// Samples per second per channel.
    int frequency() const { return pcm_.frequency; }
    int channels() const { return pcm_.channels; }
    const PcmData& pcm() const { return pcm_; }

private:
    AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}

    std::string name_;
    PcmData pcm_;
};

} // namespace pc
