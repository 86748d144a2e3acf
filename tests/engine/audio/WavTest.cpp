/*
 * Checks the WAV reader and writer against each other, against bytes laid out by hand, and against
 * files damaged on purpose, then checks the clips built from such data. Valid files must give back
 * their exact samples, and damaged ones must fail with an error text that names the cause. The
 * damage tests patch fixed byte offsets in a freshly written file, so they depend on the layout
 * WriteWav produces. The clip tests read failures from the shared log, which their fixture clears
 * first.
 */
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace pc::test {
namespace {

/// Samples exactly representable in the encoding, sweeping its whole range.
PcmData Sweep(WavEncoding encoding, int channels, int frequency, size_t frames) {
    // The step is the distance between neighbouring levels: 1/128 for 8 bits, 1/32768 otherwise.
    // Floats hold such multiples exactly, which lets the round trip compare samples with plain
    // equality.
    float step = encoding == WavEncoding::Pcm8 ? 1.0f / 128 : 1.0f / 32768;
    int levels = encoding == WavEncoding::Pcm8 ? 256 : 65536;
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = frequency;
    for (size_t i = 0; i < frames * channels; ++i) {
        // 7919 is odd and the level count is a power of two, so the sweep visits each level once
        // before it repeats. With 8 bits, sample 0 is level -128, or -1.0, and sample 1 is 7919 %
        // 256 - 128 = 111, or 111/128.
        int level = static_cast<int>((i * 7919) % levels) - levels / 2;
        pcm.samples.push_back(level * step);
    }
    return pcm;
}

struct RoundTripCase {
    const char* name;
    WavEncoding encoding;
    int channels;
    int frequency;
    size_t frames;
};

// GoogleTest finds this function by the type of its argument and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class WavRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(WavRoundTripTest, KeepsEverySample) {
    const RoundTripCase& c = GetParam();
    PcmData written = Sweep(c.encoding, c.channels, c.frequency, c.frames);
    std::string error;
    std::optional<PcmData> read = ReadWav(WriteWav(written, c.encoding), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->channels, c.channels);
    EXPECT_EQ(read->frequency, c.frequency);
    EXPECT_EQ(read->frameCount(), c.frames);
    EXPECT_EQ(read->samples, written.samples);
}

// The 301 one-byte samples give a data chunk of odd size, which needs a pad byte. The 70000 mono
// samples exceed 65536, so that case passes through every 16-bit level.
INSTANTIATE_TEST_SUITE_P(
    Encodings, WavRoundTripTest,
    ::testing::Values(RoundTripCase{"pcm8_mono_odd_length", WavEncoding::Pcm8, 1, 8000, 301},
                      RoundTripCase{"pcm8_stereo", WavEncoding::Pcm8, 2, 22050, 300},
                      RoundTripCase{"pcm16_mono", WavEncoding::Pcm16, 1, 44100, 70000},
                      RoundTripCase{"pcm16_stereo", WavEncoding::Pcm16, 2, 48000, 40000},
                      RoundTripCase{"float_stereo", WavEncoding::Float32, 2, 44100, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

/// A hand-made file, so that a fault shared by the reader and the writer still shows: a LIST
/// chunk of odd size with its pad byte before fmt, 16-bit stereo, trailing bytes after RIFF.
std::vector<uint8_t> HandMadeStereo16() {
    // The RIFF size of 56 counts what follows its own field up to the end of the data chunk: 4
    // bytes for WAVE, 12 for LIST with its pad, 24 for fmt and 16 for data. The last four bytes
    // lie beyond it. Numbers are little-endian, so 0x11, 0x2B is 0x2B11, or 11025.
    const uint8_t bytes[] = {'R', 'I', 'F', 'F', 56, 0, 0, 0, 'W', 'A', 'V', 'E',
                             // LIST chunk of 3 bytes, padded to 4
                             'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0,
                             // fmt: PCM, 2 channels, 11025 Hz, 44100 bytes/s, align 4, 16 bits
                             'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0, 0x11, 0x2B, 0, 0, 0x44,
                             0xAC, 0, 0, 4, 0, 16, 0,
                             // data: (L 0x7FFF, R 0x8000), (L 0x0100, R 0xFFFF)
                             'd', 'a', 't', 'a', 8, 0, 0, 0, 0xFF, 0x7F, 0x00, 0x80, 0x00, 0x01,
                             0xFF, 0xFF,
                             // outside the RIFF chunk: ignored
                             'j', 'u', 'n', 'k'};
    return std::vector<uint8_t>(std::begin(bytes), std::end(bytes));
}

TEST(WavTest, ReadsHandMadeFileWithExtraChunks) {
    std::vector<uint8_t> bytes = HandMadeStereo16();
    std::string error;
    std::optional<PcmData> pcm = ReadWav(bytes, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->frequency, 11025);
    // Samples are signed 16-bit values divided by 32768: 0x8000 is -32768 and gives exactly -1,
    // while 0xFFFF is -1 and gives -1/32768.
    EXPECT_EQ(pcm->samples,
              (std::vector<float>{32767 / 32768.0f, -1.0f, 256 / 32768.0f, -1 / 32768.0f}));
}

TEST(WavTest, ReadsUnsignedEightBitAndExtensibleFormat) {
    PcmData pcm{{-1.0f, 0.0f, 127 / 128.0f}, 1, 8000};
    std::vector<uint8_t> bytes = WriteWav(pcm, WavEncoding::Pcm8);
    // 8-bit WAV samples are stored with an offset of 128, so -1.0 becomes 0x00, 0.0 becomes 0x80
    // and 127/128 becomes 0xFF. Three bytes are an odd size, hence the fourth.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()),
              (std::vector<uint8_t>{0x00, 0x80, 0xFF, 0x00}))
        << "unsigned samples, then the pad byte";

    // The same samples as 16-bit PCM behind an extensible fmt chunk.
    std::vector<uint8_t> ext = WriteWav(PcmData{{0.5f, -0.25f}, 1, 8000}, WavEncoding::Pcm16);
    // These 24 bytes extend the fmt body from 16 to 40: a two-byte length of 22, then the 22 bytes
    // it announces. Elements without an initializer are zero.
    const uint8_t extension[24] = {22, 0, 16, 0, 4, 0, 0, 0, 1, 0, 0, 0};
    // Bytes 20 and 21 hold the format tag, low byte first, so this writes 0xFFFE, the extensible
    // tag.
    ext[20] = 0xFE;
    ext[21] = 0xFF;
    ext[16] = 40;
    // Offset 36 is the end of the plain fmt chunk: 12 for the RIFF header, 8 for the chunk header
    // and 16 for its body. The data chunk moves back intact.
    ext.insert(ext.begin() + 36, std::begin(extension), std::end(extension));
    // Only the low byte of the RIFF size needs changing: the file had 48 bytes and a size of 40,
    // and 40 + 24 = 64 does not carry into the next byte.
    ext[4] += 24;
    std::string error;
    std::optional<PcmData> read = ReadWav(ext, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->samples, (std::vector<float>{0.5f, -0.25f}));
}

TEST(WavTest, ClipsOutOfRangeSamplesWhenWriting) {
    PcmData loud{{2.0f, -3.0f}, 1, 8000};
    std::string error;
    std::optional<PcmData> read = ReadWav(WriteWav(loud, WavEncoding::Float32), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->samples, (std::vector<float>{1.0f, -1.0f}));
    read = ReadWav(WriteWav(loud, WavEncoding::Pcm16), error);
    ASSERT_TRUE(read) << error;
    // The 16-bit range is lopsided: the loudest positive sample is 32767/32768, while -1.0 is
    // reached exactly.
    EXPECT_EQ(read->samples, (std::vector<float>{32767 / 32768.0f, -1.0f}));
}

// One way to spoil a file, with the text its error must contain. The lambdas in the table capture
// nothing, so they convert to the plain function pointer.
struct DamageCase {
    const char* name;
    /// Turns a valid mono 16-bit file (RIFF 12, fmt at 12, data at 36) into a damaged one.
    void (*damage)(std::vector<uint8_t>&);
    const char* reason;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Writes the low byte first, as WAV stores numbers; 0xFFFE at offset 20 puts 0xFE there and 0xFF
// at 21. The caller must make sure that both bytes exist.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    Put16(bytes, at, static_cast<uint16_t>(value));
    Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

class WavDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(WavDamageTest, IsRejectedWithItsReason) {
    // Ten 16-bit samples make 20 bytes of data after 44 bytes of headers: 64 bytes in all, with a
    // RIFF size of 56. The table's offsets and sizes are worked out from this file.
    std::vector<uint8_t> bytes = WriteWav(PcmData{std::vector<float>(10, 0.5f), 1, 8000});
    GetParam().damage(bytes);
    std::string error;
    EXPECT_FALSE(ReadWav(bytes, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Cases that change the length of a chunk also rewrite the sizes around it, so the reader gets
// past its outer checks and meets the intended fault. The case file_cut_in_data leaves the RIFF
// size alone, because the mismatch is the fault it tests.
INSTANTIATE_TEST_SUITE_P(
    Damage, WavDamageTest,
    ::testing::Values(
        DamageCase{"empty", [](auto& b) { b.clear(); }, "too short"},
        DamageCase{"header_cut", [](auto& b) { b.resize(11); }, "too short"},
        DamageCase{"not_riff", [](auto& b) { b[0] = 'X'; }, "not a RIFF WAVE"},
        DamageCase{"not_wave", [](auto& b) { b[8] = 'A'; }, "not a RIFF WAVE"},
        DamageCase{"riff_size_past_end", [](auto& b) { Put32(b, 4, 0xFFFFFFFF); },
                   "RIFF size 4294967295 runs past the end"},
        DamageCase{"riff_size_tiny", [](auto& b) { Put32(b, 4, 2); }, "too small"},
        DamageCase{"file_cut_in_data", [](auto& b) { b.erase(b.end() - 3, b.end()); },
                   "runs past the end"},
        DamageCase{"data_size_past_riff", [](auto& b) { Put32(b, 40, 0x7FFFFFF0); },
                   "'data' chunk of 2147483632 bytes"},
        DamageCase{"fmt_size_past_riff", [](auto& b) { Put32(b, 16, 1000); }, "'fmt ' chunk"},
        DamageCase{"no_fmt", [](auto& b) { b[12] = 'x'; }, "no fmt chunk"},
        DamageCase{"no_data", [](auto& b) { b[36] = 'x'; }, "no data chunk"},
        DamageCase{"fmt_too_short",
                   [](auto& b) {
                       // drop the bits field
                       Put32(b, 16, 14);
                       // The bits field is the last two bytes of the fmt body, at 34 and 35.
                       // Removing them moves the data chunk up, so the fmt size drops to 14 and
                       // the RIFF size from 56 to 54.
                       b.erase(b.begin() + 34, b.begin() + 36);
                       Put32(b, 4, 54);
                   },
                   "fmt chunk is 14 bytes"},
        DamageCase{"adpcm", [](auto& b) { Put16(b, 20, 2); }, "unsupported sample format (tag 2"},
        DamageCase{"pcm24", [](auto& b) { Put16(b, 34, 24); }, "tag 1, 24 bits"},
        DamageCase{"float64",
                   [](auto& b) {
                       // Tag 3 means floating point, so this case shows that the width is checked
                       // along with the tag, not the tag alone.
                       Put16(b, 20, 3);
                       Put16(b, 34, 64);
                   },
                   "tag 3, 64 bits"},
        DamageCase{"extensible_cut", [](auto& b) { Put16(b, 20, 0xFFFE); }, "extensible"},
        DamageCase{"no_channels", [](auto& b) { Put16(b, 22, 0); }, "channel count 0"},
        DamageCase{"six_channels", [](auto& b) { Put16(b, 22, 6); }, "channel count 6"},
        DamageCase{"rate_zero", [](auto& b) { Put32(b, 24, 0); }, "sample rate 0"},
        DamageCase{"rate_huge", [](auto& b) { Put32(b, 24, 0xFFFFFFFF); }, "sample rate"},
        DamageCase{"block_align_wrong", [](auto& b) { Put16(b, 32, 7); }, "block align 7"},
        DamageCase{"block_align_zero", [](auto& b) { Put16(b, 32, 0); }, "block align 0"},
        DamageCase{"data_less_than_a_sample",
                   [](auto& b) {
                       // One byte of data is half a 16-bit sample. The file is cut to 44 header
                       // bytes, that byte and a pad, 46 in all, so the RIFF size becomes 46 - 8 =
                       // 38.
                       Put32(b, 40, 1);
                       b.resize(46);
                       Put32(b, 4, 38);
                   },
                   "no whole sample"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavTest, NoPrefixOrCorruptionOfAFileCrashes) {
    std::vector<uint8_t> good = WriteWav(PcmData{std::vector<float>(64, 0.25f), 2, 8000});
    std::string error;
    // A shortened file still carries the full RIFF size, so every proper prefix must be refused,
    // including the empty one and those that end inside a header.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> prefix(good.begin(), good.begin() + n);
        EXPECT_FALSE(ReadWav(prefix, error)) << "prefix of " << n << " bytes";
    }
    // The constant seed repeats the same damage on each run, so a failing round can be reproduced.
    Rng rng(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes = good;
        for (int flips = 0; flips < 3; ++flips) {
            // corrupt the headers, where the lengths and formats live
            bytes[rng.NextBelow(44)] = static_cast<uint8_t>(rng.NextU32());
        }
        // Changed headers may still describe a legal file, for instance one with another sample
        // rate, so success is allowed. The result must then be valid, and as a sample takes at
        // least one byte, it cannot hold more samples than the file has bytes.
        if (std::optional<PcmData> pcm = ReadWav(bytes, error)) {
            EXPECT_TRUE(pcm->Problem().empty()) << pcm->Problem();
            EXPECT_LE(pcm->samples.size(), bytes.size());
        }
    }
}

class AudioClipTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so lines captured by earlier tests have to go before
    // Contains can speak for this one.
    AudioClipTest() {
        Log::SetEcho(false);
        Log::ClearCapture();
    }
};

TEST_F(AudioClipTest, LoadsFileNamedAfterItsStem) {
    // The process id in the name keeps test runs going on at the same time from writing to each
    // other's file.
    auto path =
        std::filesystem::temp_directory_path() / ("sfx_pop_" + std::to_string(::getpid()) + ".wav");
    {
        std::vector<uint8_t> bytes = WriteWav(Sweep(WavEncoding::Pcm16, 2, 22050, 11025));
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before LoadWav opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(path);
    // Removed before the first assertion, which would otherwise leave the file behind when it
    // fails.
    std::filesystem::remove(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), path.stem().string());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // The clip counts samples per channel: 11025 frames, not the 22050 stored values. At 22050 Hz
    // they last half a second.
    EXPECT_EQ(clip->samples(), 11025u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(AudioClipTest, BadSourcesGiveNoClipAndAnErrorLine) {
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/sfx_missing.wav"));
    EXPECT_TRUE(Log::Contains("sfx_missing.wav", LogLevel::Error));

    std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3};
    EXPECT_FALSE(AudioClip::FromWav("sfx_junk", junk));
    EXPECT_TRUE(Log::Contains("Sound 'sfx_junk' cannot be decoded", LogLevel::Error));

    // Each clip breaks one rule: three channels, though nine samples divide evenly by three; nine
    // samples that do not pair up in stereo; no samples; a sample that is not a number; and a rate
    // of 100 Hz.
    EXPECT_FALSE(AudioClip::Create("sfx_three", PcmData{std::vector<float>(9, 0.0f), 3, 8000}));
    EXPECT_FALSE(AudioClip::Create("sfx_split", PcmData{std::vector<float>(9, 0.0f), 2, 8000}));
    EXPECT_FALSE(AudioClip::Create("sfx_empty", PcmData{{}, 1, 8000}));
    EXPECT_FALSE(AudioClip::Create("sfx_nan", PcmData{{0.0f, std::nanf("")}, 1, 8000}));
    EXPECT_FALSE(AudioClip::Create("sfx_slow", PcmData{{0.0f}, 1, 100}));
    EXPECT_TRUE(Log::Contains("Sound 'sfx_nan' cannot be made", LogLevel::Error));
}

} // namespace
} // namespace pc::test
