#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace pc {

/// Names one playing sound across backends; 0 is never used.
using VoiceId = uint64_t;

/// One sound to play: a clip at a volume and pitch, once or looping.
struct Voice {
    /// Never empty.
    std::shared_ptr<AudioClip> clip;
    /// 0..1; 0 is silent but still playing.
    float volume = 1;
    /// Playback speed: 2 plays twice as fast, an octave higher.
    float pitch = 1;
    bool loop = false;
};

/// Where voices are heard. Sources keep their own playback clocks, so a backend only starts,
/// stops and re-levels voices; ids it does not know (voices started on another backend, or
/// already stopped) are ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void StartVoice(VoiceId id, const Voice& voice) = 0;
    virtual void StopVoice(VoiceId id) = 0;
    virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
};

} // namespace pc
