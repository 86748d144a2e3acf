#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace pc {

/// The run's sound output: the active backend and the numbering of voices. Sources reach it
/// through Engine::audio().
class AudioSystem {
public:
    /// Starts with the silent backend.
    AudioSystem();

    /// Replaces the backend; null means silent. Sounds already playing go quiet but keep their
    /// timing, so a program chooses its backend before anything plays.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    VoiceId StartVoice(const Voice& voice);
    void StopVoice(VoiceId id) { backend_->StopVoice(id); }
    void SetVoiceVolume(VoiceId id, float volume) { backend_->SetVoiceVolume(id, volume); }

private:
    std::unique_ptr<AudioBackend> backend_;
    VoiceId nextVoice_ = 1;
};

} // namespace pc
