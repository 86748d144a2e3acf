/*
 * Turns WAV bytes into float samples and back. ReadWav checks the RIFF header, walks the chunks to
 * find the first fmt and the first data chunk, has ParseFormat judge the format and then runs
 * DecodeSample over the data. The order of the checks matters, because later steps index, subtract
 * and divide on the strength of earlier ones. WriteWav takes the reverse path and computes its
 * sizes first, since the headers that hold them precede the samples.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace pc {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFmtMinSize = 16;
// An extensible fmt chunk carries its real format tag in the first two bytes of a GUID at 24.
constexpr size_t kFmtExtensibleSize = 40;
constexpr size_t kFmtSubFormatOffset = 24;

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const uint8_t* p) {
    // Each byte is widened before its shift, since a promoted int shifted by 24 could reach the
    // sign bit. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool TagIs(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

/// A chunk id fit for an error line, whatever bytes a damaged file holds there.
std::string PrintableTag(const uint8_t* p) {
    std::string tag(reinterpret_cast<const char*>(p), 4);
    for (char& c : tag) {
        // Where char is signed, bytes from 0x80 up are negative and caught by the first test;
        // where it is unsigned, the second catches them.
        if (c < 0x20 || c > 0x7E) {
            c = '?';
        }
    }
    return tag;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

/// The fmt chunk's fields, or the reason it cannot be decoded.
std::optional<Format> ParseFormat(std::span<const uint8_t> chunk, std::string& error) {
    if (chunk.size() < kFmtMinSize) {
        error = fmt::format("the fmt chunk is {} bytes, too short", chunk.size());
        return std::nullopt;
    }
    Format format;
    format.tag = Le16(&chunk[0]);
    format.channels = Le16(&chunk[2]);
    // Stays unsigned until the range check below, so a huge rate is refused before the cast to
    // int. The four bytes at offset 8, the byte rate, are skipped.
    uint32_t frequency = Le32(&chunk[4]);
    format.blockAlign = Le16(&chunk[12]);
    format.bits = Le16(&chunk[14]);
    if (format.tag == kFormatExtensible) {
        if (chunk.size() < kFmtExtensibleSize) {
            error = fmt::format("the extensible fmt chunk is {} bytes, too short", chunk.size());
            return std::nullopt;
        }
        // The real tag replaces the extensible one, so both layouts go through the same checks
        // below.
        format.tag = Le16(&chunk[kFmtSubFormatOffset]);
    }
    bool pcm = format.tag == kFormatPcm && (format.bits == 8 || format.bits == 16);
    bool floats = format.tag == kFormatFloat && format.bits == 32;
    if (!pcm && !floats) {
        error = fmt::format("unsupported sample format (tag {}, {} bits)", format.tag, format.bits);
        return std::nullopt;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = fmt::format("unsupported channel count {} (mono or stereo only)", format.channels);
        return std::nullopt;
    }
    if (frequency < PcmData::kMinFrequency || frequency > PcmData::kMaxFrequency) {
        error = fmt::format("unsupported sample rate {} Hz", frequency);
        return std::nullopt;
    }
    format.frequency = static_cast<int>(frequency);
    // Two channels of 16 bits need an align of 4. The match also guarantees a non-zero align,
    // which ReadWav divides by, and samples packed without gaps, which its stride relies on.
    int expectedAlign = format.channels * format.bits / 8;
    if (format.blockAlign != expectedAlign) {
        error = fmt::format("block align {} does not match {} channels of {} bits",
                            format.blockAlign, format.channels, format.bits);
        return std::nullopt;
    }
    return format;
}

float DecodeSample(const uint8_t* p, const Format& format) {
    if (format.tag == kFormatFloat) {
        float value = std::bit_cast<float>(Le32(p));
        // NaN would pass through clamp unchanged, so it is caught first; infinities become silence
        // too, not full volume.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    if (format.bits == 8) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
        // 0.9921875.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    }
    // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so exactly -1.
    return static_cast<int16_t>(Le16(p)) / 32768.0f;
}

void PutLe16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
    PutLe16(out, static_cast<uint16_t>(value));
    PutLe16(out, static_cast<uint16_t>(value >> 16));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

} // namespace

std::optional<PcmData> ReadWav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < kRiffHeaderSize) {
        error = fmt::format("{} bytes are too short for a WAV file", bytes.size());
        return std::nullopt;
    }
    if (!TagIs(&bytes[0], "RIFF") || !TagIs(&bytes[8], "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    uint32_t riffSize = Le32(&bytes[4]);
    // The size field counts what follows the first 8 bytes. At least 12 bytes are present here, so
    // the subtraction cannot wrap.
    if (riffSize > bytes.size() - kChunkHeaderSize) {
        error = fmt::format("the RIFF size {} runs past the end of the {} bytes", riffSize,
                            bytes.size());
        return std::nullopt;
    }
    // The size must cover the WAVE tag; otherwise the trimmed span would end before
    // kRiffHeaderSize and the loop's first subtraction would wrap.
    if (riffSize < 4) {
        error = fmt::format("the RIFF size {} is too small", riffSize);
        return std::nullopt;
    }
    // Bytes after the RIFF chunk are not part of the file.
    bytes = bytes.first(kChunkHeaderSize + riffSize);

    std::optional<std::span<const uint8_t>> fmtChunk;
    std::optional<std::span<const uint8_t>> dataChunk;
    size_t pos = kRiffHeaderSize;
    while (bytes.size() - pos >= kChunkHeaderSize) {
        const uint8_t* header = &bytes[pos];
        size_t size = Le32(header + 4);
        size_t body = pos + kChunkHeaderSize;
        // Compared with the bytes left rather than added to body, so a huge size cannot overflow
        // the sum.
        if (size > bytes.size() - body) {
            error = fmt::format("the '{}' chunk of {} bytes runs past the end of the file",
                                PrintableTag(header), size);
            return std::nullopt;
        }
        std::span<const uint8_t> chunk = bytes.subspan(body, size);
        if (TagIs(header, "fmt ") && !fmtChunk) {
            fmtChunk = chunk;
        } else if (TagIs(header, "data") && !dataChunk) {
            dataChunk = chunk;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        pos = std::min(bytes.size(), body + size + (size & 1));
    }
    if (!fmtChunk) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!dataChunk) {
        error = "no data chunk";
        return std::nullopt;
    }
    // Parsed only after the walk, so the fmt chunk may also follow the data chunk.
    std::optional<Format> format = ParseFormat(*fmtChunk, error);
    if (!format) {
        return std::nullopt;
    }

    // A partial frame at the end is dropped: 10 data bytes with an align of 4 give 2 frames, so 4
    // stereo samples of 2 bytes each.
    size_t frames = dataChunk->size() / format->blockAlign;
    if (frames == 0) {
        error = "the data chunk holds no whole sample";
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = format->channels;
    pcm.frequency = format->frequency;
    size_t count = frames * format->channels;
    pcm.samples.resize(count);
    size_t stride = format->bits / 8;
    const uint8_t* p = dataChunk->data();
    for (size_t i = 0; i < count; ++i, p += stride) {
        pcm.samples[i] = DecodeSample(p, *format);
    }
    return pcm;
}

std::vector<uint8_t> WriteWav(const PcmData& pcm, WavEncoding encoding) {
    uint16_t tag = encoding == WavEncoding::Float32 ? kFormatFloat : kFormatPcm;
    uint16_t bits = encoding == WavEncoding::Pcm8 ? 8 : encoding == WavEncoding::Pcm16 ? 16 : 32;
    uint16_t channels = static_cast<uint16_t>(pcm.channels);
    uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    uint32_t dataSize = static_cast<uint32_t>(pcm.frameCount() * blockAlign);
    uint32_t pad = dataSize & 1;

    std::vector<uint8_t> out;
    out.reserve(44 + dataSize + pad);
    PutTag(out, "RIFF");
    // Everything after this field counts, pad included, whereas the data chunk's own size leaves
    // the pad out. Three 8-bit mono frames give a data size of 3, a RIFF size of 40 and 48 bytes
    // in all.
    PutLe32(out, 4 + (kChunkHeaderSize + kFmtMinSize) + (kChunkHeaderSize + dataSize + pad));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, kFmtMinSize);
    PutLe16(out, tag);
    PutLe16(out, channels);
    PutLe32(out, static_cast<uint32_t>(pcm.frequency));
    PutLe32(out, static_cast<uint32_t>(pcm.frequency) * blockAlign);
    PutLe16(out, blockAlign);
    PutLe16(out, bits);
    PutTag(out, "data");
    PutLe32(out, dataSize);
    size_t count = pcm.frameCount() * pcm.channels;
    for (size_t i = 0; i < count; ++i) {
        float value = pcm.samples[i];
        value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        switch (encoding) {
        case WavEncoding::Pcm8:
            // A value of 1 scales to 256 and is clamped to 255, where a plain cast would wrap to
            // 0, the lowest level.
            out.push_back(
                static_cast<uint8_t>(std::clamp(std::lround(value * 128) + 128, 0L, 255L)));
            break;
        case WavEncoding::Pcm16:
            // A value of 1 scales to 32768 and is held at 32767, as wrapping would turn the
            // highest peak into the lowest.
            PutLe16(out, static_cast<uint16_t>(static_cast<int16_t>(
                             std::clamp(std::lround(value * 32768), -32768L, 32767L))));
            break;
        case WavEncoding::Float32:
            PutLe32(out, std::bit_cast<uint32_t>(value));
            break;
        }
    }
    if (pad != 0) {
        out.push_back(0);
    }
    return out;
}

} // namespace pc
