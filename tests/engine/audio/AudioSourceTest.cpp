/*
 * Checks when audio sources start, time, mute and end their sounds, using a backend that records
 * requests and makes no sound. The fixture hands that backend to the engine but keeps a pointer to
 * it, so the tests can compare what a source reports with the voices still held. At moves the
 * engine to a point in real time, mostly just before and just after a sound should end. A source's
 * own clip and its one-shots are separate voices, and many tests turn on how they differ.
 */
#include <map>

#include "common/EngineTest.h"
#include "engine/audio/AudioSource.h"

namespace pc::test {
namespace {

/// Remembers what the sources asked the backend for, and which voices are still playing.
class RecordingBackend : public AudioBackend {
public:
    // What a voice was started with. Later volume changes go to the playing map and leave this
    // record alone.
    struct Started {
        VoiceId id;
        std::string clip;
        float volume;
        float pitch;
        bool loop;
    };

    void StartVoice(VoiceId id, const Voice& voice) override {
        started.push_back({id, voice.clip->name(), voice.volume, voice.pitch, voice.loop});
        playing[id] = voice.volume;
    }
    void StopVoice(VoiceId id) override { playing.erase(id); }
    void SetVoiceVolume(VoiceId id, float volume) override {
        // A volume for a voice that has ended is dropped. Storing it would put the voice back into
        // the map and break the checks that nothing is left playing.
        if (auto it = playing.find(id); it != playing.end()) {
            it->second = volume;
        }
    }

    std::vector<Started> started;
    /// Volume of every voice started and not yet stopped.
    std::map<VoiceId, float> playing;

    // The volumes come in order of voice id, because the map is sorted by it. The tests that
    // expect a list rely on this matching the order in which the sounds were started.
    std::vector<float> PlayingVolumes() const {
        std::vector<float> volumes;
        for (const auto& [id, volume] : playing) {
            volumes.push_back(volume);
        }
        return volumes;
    }
};

class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() {
        auto recording = std::make_unique<RecordingBackend>();
        // The pointer is taken before the move, after which the engine owns the backend.
        backend = recording.get();
        engine.audio().SetBackend(std::move(recording));
    }

    /// A silent clip of the given length.
    static std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
        // One channel at 8000 samples a second, so 0.5 s makes 4000 samples.
        return AudioClip::Create(
            name, PcmData{std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f), 1, 8000});
    }

    // The clip is set after the component has been added to an active object, so play on awake
    // finds nothing to play and each test starts its sounds itself.
    AudioSource* Source(std::shared_ptr<AudioClip> clip = nullptr) {
        auto* source = GameObject::Create("player")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    /// Runs one frame that ends at `seconds` of real time.
    void At(double seconds) { engine.Step(seconds - engine.time().unscaledTime); }

    RecordingBackend* backend = nullptr;
    std::shared_ptr<AudioClip> halfSecond = Clip("half", 0.5);
    std::shared_ptr<AudioClip> oneSecond = Clip("one", 1.0);
};

// A step of 1/64 s is exact in binary, so 32 of them add up to exactly 0.5 s and the end falls on
// a known frame.
TEST_F(AudioSourceTest, ClipPlaysForItsLengthToTheFrame) {
    AudioSource* source = Source(halfSecond);
    source->Play();
    Frames(31, 1.0 / 64);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 31.0f / 64);
    Frames(1, 1.0 / 64);
    EXPECT_FALSE(source->isPlaying()) << "ends at exactly 0.5 s";
    EXPECT_EQ(source->time(), 0);
    EXPECT_TRUE(backend->playing.empty()) << "the finished voice is released";
}

// The own clip runs from 0 to 0.5 s. The one-shots start at 0.3 s and end at 0.8 s and 1.3 s. The
// time reported follows the own clip alone, whereas isPlaying counts all three.
TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachOther) {
    AudioSource* source = Source(halfSecond);
    source->Play();
    At(0.3);
    source->PlayOneShot(oneSecond);
    source->PlayOneShot(halfSecond, 0.5f);
    EXPECT_EQ(backend->playing.size(), 3u);
    At(0.49);
    EXPECT_FLOAT_EQ(source->time(), 0.49f);
    At(0.51);
    EXPECT_TRUE(source->isPlaying()) << "the own clip is over, the one-shots are not";
    EXPECT_EQ(source->time(), 0);
    At(0.81);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->playing.size(), 1u);
    At(1.29);
    EXPECT_TRUE(source->isPlaying());
    At(1.31);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->playing.empty());
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopWhichAlsoEndsOneShots) {
    AudioSource* source = Source(halfSecond);
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(backend->started.size(), 1u);
    EXPECT_TRUE(backend->started[0].loop);
    // One long step covers 20 whole passes of 0.5 s plus 0.25 s, which is the position expected
    // within the current pass.
    At(10.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f) << "position within the current pass";
    source->PlayOneShot(oneSecond);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->playing.empty());
    EXPECT_EQ(source->clip(), halfSecond) << "Stop keeps the clip";
}

// Playing again at 0.3 s starts the clip over, so it ends at 0.8 s and not at 0.5 s.
TEST_F(AudioSourceTest, PlayRestartsTheClipAndSetClipStopsIt) {
    AudioSource* source = Source(halfSecond);
    source->Play();
    At(0.3);
    source->Play();
    EXPECT_EQ(backend->playing.size(), 1u) << "the first voice was stopped";
    At(0.79);
    EXPECT_TRUE(source->isPlaying());
    At(0.81);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(oneSecond);
    // Changing the clip stops the source's own voice and resets its time, but leaves the one-shot
    // running.
    source->SetClip(oneSecond);
    EXPECT_EQ(backend->playing.size(), 1u) << "only the one-shot is left";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

struct PitchCase {
    float pitch;
    /// The pitch after clamping to 0.1..3.
    float applied;
    // How long the half-second clip lasts at the applied pitch, which is 0.5 divided by it.
    double seconds;
};

void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch;
}

class AudioSourcePitchTest : public AudioSourceTest,
                             public ::testing::WithParamInterface<PitchCase> {};

// The own clip and the one-shot are played on separate sources, because isPlaying on a shared one
// could not tell which of them had ended.
TEST_P(AudioSourcePitchTest, ScalesHowLongSoundsLast) {
    AudioSource* source = Source(halfSecond);
    source->SetPitch(GetParam().pitch);
    source->Play();
    AudioSource* other = Source();
    other->SetPitch(GetParam().pitch);
    other->PlayOneShot(halfSecond);
    EXPECT_FLOAT_EQ(source->pitch(), GetParam().applied);
    EXPECT_FLOAT_EQ(backend->started.at(0).pitch, GetParam().applied);
    At(GetParam().seconds - 0.01);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    At(GetParam().seconds + 0.01);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(other->isPlaying());
}

// Pitch 2 halves the 0.5 s to 0.25 s and pitch 0.5 doubles it to 1 s. A pitch of 100 is held at 3,
// and 0 is raised to 0.1, which gives 5 s and not a sound without end.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitchTest,
                         ::testing::Values(PitchCase{2.0f, 2.0f, 0.25}, PitchCase{0.5f, 0.5f, 1.0},
                                           PitchCase{100.0f, 3.0f, 0.5 / 3},
                                           PitchCase{0.0f, 0.1f, 5.0}));

// A sound keeps the pitch it started with. Were the change applied at 0.1 s, the remaining 0.4 s
// would take 0.2 s and the clip would be over at 0.3 s.
TEST_F(AudioSourceTest, PitchChangesLeavePlayingSoundsAlone) {
    AudioSource* source = Source(halfSecond);
    source->Play();
    At(0.1);
    source->SetPitch(2);
    At(0.49);
    EXPECT_TRUE(source->isPlaying());
    At(0.51);
    EXPECT_FALSE(source->isPlaying());
}

// A voice's volume is the source's volume times the one-shot's scale: 0.8 x 0.5 = 0.4, and later
// 0.5 x 0.5 = 0.25. Muting sends 0 in its place but keeps the voice running, so unmuting brings
// the sound back partway through.
TEST_F(AudioSourceTest, MuteSilencesVoicesButKeepsTheirTiming) {
    AudioSource* source = Source(halfSecond);
    source->SetVolume(0.8f);
    source->SetMute(true);
    source->Play();
    source->PlayOneShot(oneSecond, 0.5f);
    EXPECT_EQ(backend->PlayingVolumes(), (std::vector<float>{0.0f, 0.0f}));
    At(0.49);
    EXPECT_TRUE(source->isPlaying());

    source->SetMute(false);
    EXPECT_EQ(backend->PlayingVolumes(), (std::vector<float>{0.8f, 0.4f}))
        << "unmuting makes running sounds heard";
    source->SetVolume(0.5f);
    EXPECT_EQ(backend->PlayingVolumes(), (std::vector<float>{0.5f, 0.25f}));
    At(0.51);
    EXPECT_EQ(backend->playing.size(), 1u) << "the muted clip ended on time";
    At(1.01);
    EXPECT_FALSE(source->isPlaying());
}

// Values beyond the range are clamped, so 2 becomes 1. Not-a-number cannot be clamped; it is
// logged and the previous volume stays. One-shot scales are clamped too, from 3 to 1 and from -1
// to 0.
TEST_F(AudioSourceTest, VolumesStayWithinRange) {
    AudioSource* source = Source(halfSecond);
    source->SetVolume(2);
    EXPECT_EQ(source->volume(), 1);
    source->SetVolume(std::nanf(""));
    EXPECT_EQ(source->volume(), 1);
    EXPECT_TRUE(Log::Contains("SetVolume", LogLevel::Error));
    source->PlayOneShot(halfSecond, 3);
    source->PlayOneShot(halfSecond, -1);
    EXPECT_EQ(backend->PlayingVolumes(), (std::vector<float>{1.0f, 0.0f}));
}

// Sounds are timed by unscaled time, the same clock that At steps by, so they end on schedule
// while scaled time stands still.
TEST_F(AudioSourceTest, SoundsGoOnWhileTheTimeScaleIsZero) {
    AudioSource* source = Source(halfSecond);
    Time::SetTimeScale(0);
    source->Play();
    At(0.49);
    EXPECT_TRUE(source->isPlaying());
    At(0.51);
    EXPECT_FALSE(source->isPlaying());
}

// A source stops when an object above it is deactivated, when it is disabled itself and when it is
// destroyed. Being active again restarts only the clip, and only while play on awake is set.
TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsEverything) {
    GameObject* parent = GameObject::Create("parent");
    auto* source = GameObject::Create("player", parent->transform())->AddComponent<AudioSource>();
    source->SetClip(halfSecond);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(oneSecond);

    parent->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->playing.empty());

    parent->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "play on awake starts the clip again";
    EXPECT_EQ(backend->playing.size(), 1u) << "the one-shot does not come back";

    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on awake is turned off before the source is enabled again, since enabling would
    // otherwise start the clip.
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    GameObject::Destroy(parent);
    // The voice is checked after a frame has run, which gives the destruction time to take effect.
    Frames(1);
    EXPECT_TRUE(backend->playing.empty());
}

// The object is inactive when the source is added, which puts off waking until the clip has been
// set.
TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectWakes) {
    GameObject* object = GameObject::Create("player");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    EXPECT_TRUE(source->playOnAwake());
    source->SetClip(halfSecond);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    Source(); // no clip: nothing to play, nothing to report
    EXPECT_EQ(backend->started.size(), 1u);
    EXPECT_TRUE(Log::Lines().empty());
}

// A missing clip and an inactive source are reported with different messages, and the second names
// the clip that was not played. In neither case does the backend receive a voice.
TEST_F(AudioSourceTest, PlayingNothingOrFromAnInactiveSourceIsLoggedAndSkipped) {
    AudioSource* source = Source();
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Log::Contains("AudioSource.Play on 'player': there is no clip", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("AudioSource.PlayOneShot on 'player'", LogLevel::Error));

    source->SetClip(halfSecond);
    source->gameObject()->SetActive(false);
    source->Play();
    source->PlayOneShot(halfSecond);
    EXPECT_TRUE(Log::Contains("the source is inactive, so 'half' is not played", LogLevel::Error));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->started.empty());
}

} // namespace
} // namespace pc::test
