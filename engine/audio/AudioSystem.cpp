/*
 * Forwards voices to a backend that is never null, the silent one filling in, and numbers them
 * from 1 upwards, even across a backend change.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioBackend.h"

namespace pc {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

VoiceId AudioSystem::StartVoice(const Voice& voice) {
    VoiceId id = nextVoice_++;
    backend_->StartVoice(id, voice);
    return id;
}

} // namespace pc
