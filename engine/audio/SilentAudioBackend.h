#pragma once

#include "engine/audio/AudioBackend.h"

namespace pc {

/// Accepts every voice and plays nothing: the backend of headless runs and tests.
class SilentAudioBackend final : public AudioBackend {
public:
    void StartVoice(VoiceId, const Voice&) override {}
    void StopVoice(VoiceId) override {}
    void SetVoiceVolume(VoiceId, float) override {}
};

} // namespace pc
