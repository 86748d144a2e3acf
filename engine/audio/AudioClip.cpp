/*
 * Builds clips through a chain of factories: LoadWav reads a file and passes its bytes to FromWav,
 * which decodes them and passes the samples to Create. Create is the one place that calls the
 * constructor, so every clip has passed PcmData::Problem.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/Wav.h"
#include "engine/base/Log.h"

namespace pc {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, PcmData pcm) {
    if (std::string problem = pcm.Problem(); !problem.empty()) {
        Log::Error("Sound '{}' cannot be made: {}", name, problem);
        return nullptr;
    }
    // Uses new because std::make_shared cannot reach the private constructor.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    std::string error;
    std::optional<PcmData> pcm = ReadWav(bytes, error);
    if (!pcm) {
        Log::Error("Sound '{}' cannot be decoded: {}", name, error);
        return nullptr;
    }
    return Create(std::move(name), std::move(*pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        Log::Error("Sound file '{}' cannot be read: no such file", path.string());
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    // A file that failed to open also leaves bytes empty; is_open tells it from an empty file,
    // which goes on to FromWav.
    if (!file.is_open() || file.bad()) {
        Log::Error("Sound file '{}' cannot be read", path.string());
        return nullptr;
    }
    return FromWav(path.stem().string(), bytes);
}

} // namespace pc
