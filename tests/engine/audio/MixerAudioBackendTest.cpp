/*
 * Plays clips through the mixer backend and judges the outcome from the captured log and the
 * source's own state, since nothing can be heard. The driver is chosen through an environment
 * variable, which has to be set before the backend opens. One test hands the opened backend to the
 * engine and drives a source through it; the other names a driver that does not exist and expects
 * no backend.
 */
#include <cstdlib>

#include "common/EngineTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/MixerAudioBackend.h"

namespace pc::test {
namespace {

// Relies on the LogLevel values rising with severity, so asking for Warning counts errors too.
size_t LinesAtOrAbove(LogLevel level) {
    size_t count = 0;
    for (const LogLine& line : Log::Lines()) {
        count += line.level >= level ? 1 : 0;
    }
    return count;
}

class MixerAudioBackendTest : public EngineTest {
protected:
    static std::shared_ptr<AudioClip> Tone(int channels, int frequency, double seconds) {
        PcmData pcm;
        pcm.channels = channels;
        pcm.frequency = frequency;
        // The frame count is cut to a whole number before the channels multiply it, so a stereo
        // clip cannot end on half a frame.
        pcm.samples.resize(static_cast<size_t>(seconds * frequency) * channels);
        for (size_t i = 0; i < pcm.samples.size(); ++i) {
            pcm.samples[i] = (i / 20 % 2 == 0) ? 0.01f : -0.01f;
        }
        return AudioClip::Create("tone", std::move(pcm));
    }
};

TEST_F(MixerAudioBackendTest, PlaysSourcesOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open();
    ASSERT_TRUE(mixer) << "the dummy driver must open";
    engine.audio().SetBackend(std::move(mixer));

    auto* source = GameObject::Create("player")->AddComponent<AudioSource>();
    source->SetClip(Tone(2, 44100, 0.2));
    source->SetLoop(true);
    source->Play();
    // The clips differ in rate and channel count, and the pitch changes between them, so a failed
    // conversion would show up as a logged line below.
    source->PlayOneShot(Tone(1, 22050, 0.1), 0.5f);
    source->SetPitch(1.5f);
    source->PlayOneShot(Tone(1, 8000, 0.1));
    source->SetMute(true);
    Frames(10, 0.02);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_EQ(LinesAtOrAbove(LogLevel::Warning), 0u);

    // More voices than channels: the extra ones are reported and go unheard.
    std::shared_ptr<AudioClip> longTone = Tone(1, 8000, 5);
    // Each voice lasts 5 seconds, far longer than the loop takes, so the channels fill up instead
    // of being freed between calls.
    for (int i = 0; i < 40; ++i) {
        source->PlayOneShot(longTone);
    }
    EXPECT_TRUE(Log::Contains("sound channels are busy", LogLevel::Warning));
    EXPECT_FALSE(Log::Contains("converted", LogLevel::Error));
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MixerAudioBackendTest, AnUnusableDeviceGivesNoBackendAndOneWarning) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(MixerAudioBackend::Open());
    EXPECT_EQ(LinesAtOrAbove(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains("Sound is off", LogLevel::Warning));
}

} // namespace
} // namespace pc::test
