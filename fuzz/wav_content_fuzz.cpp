// WAV content files (the game's sounds), as the resource store turns them into clips. Whatever
// the bytes, the decoder gives samples a clip can play or an error; decoded samples make a clip
// and survive a round trip through the encoder as 32-bit float.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PcmData.h"
#include "engine/audio/Wav.h"
#include "engine/base/Log.h"

using fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pc::Log::ClearCapture();
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    const std::optional<pc::PcmData> pcm = pc::ReadWav(bytes, error);
    const auto clip = pc::AudioClip::FromWav("fuzz", bytes);
    Require(pcm.has_value() == (clip != nullptr));
    if (!pcm) {
        Require(!error.empty());
        return 0;
    }
    Require(pcm->channels == 1 || pcm->channels == 2);
    Require(pcm->frequency >= pc::PcmData::kMinFrequency &&
            pcm->frequency <= pc::PcmData::kMaxFrequency);
    Require(pcm->samples.size() % static_cast<size_t>(pcm->channels) == 0);
    for (float sample : pcm->samples) {
        Require(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f);
    }
    Require(std::isfinite(clip->length()) && clip->length() >= 0);

    std::string again;
    const auto decoded = pc::ReadWav(pc::WriteWav(*pcm, pc::WavEncoding::Float32), again);
    Require(decoded && decoded->samples == pcm->samples && decoded->channels == pcm->channels &&
            decoded->frequency == pcm->frequency);
    return 0;
}
