#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace pc {

/// Plays voices through SDL_mixer on 32 channels. Each clip is converted to the device's format
/// once per pitch (in steps of 1/100) and kept for the backend's life; pitch resamples the clip,
/// changing its speed and tone together, so a voice lasts as long as its source reckons. When
/// every channel is busy a new voice is not heard (its source still times it).
class MixerAudioBackend final : public AudioBackend {
public:
    /// Opens the audio device (SDL_AUDIODRIVER=dummy works too), or returns nullptr with one
    /// warning line when it cannot be opened.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void StartVoice(VoiceId id, const Voice& voice) override;
    void StopVoice(VoiceId id) override;
    void SetVoiceVolume(VoiceId id, float volume) override;

private:
    struct Impl;
    explicit MixerAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace pc
