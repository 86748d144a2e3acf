#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace pc {

/// How WriteWav stores samples.
enum class WavEncoding { Pcm8, Pcm16, Float32 };

/// Decodes a RIFF WAVE file: PCM of 8 or 16 bits or 32-bit float, mono or stereo. Damaged or
/// unsupported input gives nullopt and the reason in `error`; nothing is read past the bytes.
std::optional<PcmData> ReadWav(std::span<const uint8_t> bytes, std::string& error);

/// Encodes samples as a WAV file; samples outside -1..1 are clipped.
std::vector<uint8_t> WriteWav(const PcmData& pcm, WavEncoding encoding = WavEncoding::Pcm16);

} // namespace pc
