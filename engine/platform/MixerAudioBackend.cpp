/*
 * Plays voices on SDL_mixer channels from samples converted ahead of time. StartVoice asks
 * ChunkFor for a chunk, which comes from a cache keyed by clip and pitch step or is made by
 * Convert on first use. The voice's id is then noted against the channel the mixer picked, and
 * StopVoice and SetVoiceVolume search those notes to find the channel again. Open starts the SDL
 * audio subsystem before the mixer device, and the destructor undoes both in reverse.
 */
#include "engine/platform/MixerAudioBackend.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace pc {

namespace {

constexpr int kChannels = 32;
constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChunkFrames = 1024;
constexpr int kPitchSteps = 100;

int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

struct MixerAudioBackend::Impl {
    /// A clip resampled to the device's format at one pitch. The clip is held so that its
    /// address, the cache key, cannot be reused by another clip.
    struct Converted {
        std::shared_ptr<AudioClip> clip;
        // The samples the chunk points into. The mixer does not copy them, so they must stay
        // unchanged for as long as the chunk exists.
        std::vector<Uint8> bytes;
        /// Null when the conversion failed (reported once).
        Mix_Chunk* chunk = nullptr;
    };

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::map<std::pair<const AudioClip*, int>, Converted> converted;
    /// The voice last started on each channel; 0 for none.
    std::vector<VoiceId> channelVoices = std::vector<VoiceId>(kChannels, 0);

    Mix_Chunk* ChunkFor(const Voice& voice);
    bool Convert(const AudioClip& clip, int sourceRate, std::vector<Uint8>& out) const;
    int ChannelOf(VoiceId id) const;
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Sound is off: the audio device cannot open: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kDeviceFrequency, AUDIO_S16SYS, 2, kDeviceChunkFrames) != 0) {
        Log::Warning("Sound is off: the audio device cannot open: {}", Mix_GetError());
        // Balances the init above, since no backend object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // The device may have been opened with other values than those asked for; Convert targets the
    // values read back here.
    Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(impl)));
}

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops first because the mixer reads the chunks' samples while channels run. The
    // byte buffers go later still, with impl_, after the chunks are freed and the device is
    // closed.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : impl_->converted) {
        if (converted.chunk != nullptr) {
            Mix_FreeChunk(converted.chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::StartVoice(VoiceId id, const Voice& voice) {
    Mix_Chunk* chunk = impl_->ChunkFor(voice);
    if (chunk == nullptr) {
        return;
    }
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::Warning("Sound '{}' is not heard: all {} sound channels are busy", voice.clip->name(),
                     kChannels);
        return;
    }
    // The channel is known only once playback has begun, and it may still carry the volume of the
    // voice it played before, so the volume is set for each start.
    Mix_Volume(channel, ToMixerVolume(voice.volume));
    impl_->channelVoices[channel] = id;
}

void MixerAudioBackend::StopVoice(VoiceId id) {
    int channel = impl_->ChannelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        impl_->channelVoices[channel] = 0;
    }
}

void MixerAudioBackend::SetVoiceVolume(VoiceId id, float volume) {
    int channel = impl_->ChannelOf(id);
    if (channel >= 0) {
        Mix_Volume(channel, ToMixerVolume(volume));
    }
}

// Finds the channel whose last started voice has this id, or -1. A voice that was refused a
// channel or whose channel has since been taken by another is not found, which turns stopping it
// or changing its volume into a no-op.
int MixerAudioBackend::Impl::ChannelOf(VoiceId id) const {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelVoices[channel] == id) {
            return channel;
        }
    }
    return -1;
}

Mix_Chunk* MixerAudioBackend::Impl::ChunkFor(const Voice& voice) {
    // Pitch is rounded to whole steps so that nearly equal pitches share one conversion: 1.204 and
    // 1.196 both become step 120.
    int pitchStep = static_cast<int>(std::lround(voice.pitch * kPitchSteps));
    auto key = std::make_pair(voice.clip.get(), pitchStep);
    if (auto found = converted.find(key); found != converted.end()) {
        return found->second.chunk;
    }
    // The entry goes in before the conversion is tried, so a failure leaves a null chunk behind
    // and later calls return it without converting or logging again.
    Converted& entry = converted[key];
    entry.clip = voice.clip;
    // Playing samples recorded at rate r as if recorded at r × pitch speeds them up by pitch.
    int sourceRate = static_cast<int>(
        std::lround(static_cast<double>(voice.clip->frequency()) * pitchStep / kPitchSteps));
    // A pitch that rounds to step 0, such as 0.004, gives a rate of 0 and is refused here. At
    // pitch 1.5 a 44100 Hz clip is declared as 66150 Hz.
    if (sourceRate <= 0 || !Convert(*voice.clip, sourceRate, entry.bytes)) {
        Log::Error("Sound '{}' cannot be converted for the audio device: {}", voice.clip->name(),
                   SDL_GetError());
        return nullptr;
    }
    entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
    if (entry.chunk == nullptr) {
        Log::Error("Sound '{}' cannot be loaded into the mixer: {}", voice.clip->name(),
                   Mix_GetError());
    }
    return entry.chunk;
}

bool MixerAudioBackend::Impl::Convert(const AudioClip& clip, int sourceRate,
                                      std::vector<Uint8>& out) const {
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()),
                                  sourceRate, format, static_cast<Uint8>(channels), frequency);
    if (built < 0) {
        return false;
    }
    const std::vector<float>& samples = clip.pcm().samples;
    size_t inputBytes = samples.size() * sizeof(float);
    // SDL keeps the length as an int and the buffer must hold len × len_mult bytes, so the product
    // is checked by division before it can overflow.
    if (inputBytes > static_cast<size_t>(INT_MAX / std::max(cvt.len_mult, 1))) {
        SDL_SetError("the clip is too long");
        return false;
    }
    // SDL converts in place and may need up to len_mult times the input size on the way, hence the
    // larger buffer.
    out.resize(inputBytes * std::max(cvt.len_mult, 1));
    std::memcpy(out.data(), samples.data(), inputBytes);
    cvt.buf = out.data();
    cvt.len = static_cast<int>(inputBytes);
    // When built is 0 the formats already match and SDL_ConvertAudio is not run, so the output
    // length has to be preset to the input length.
    cvt.len_cvt = cvt.len;
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        return false;
    }
    out.resize(static_cast<size_t>(cvt.len_cvt));
    return true;
}

} // namespace pc
