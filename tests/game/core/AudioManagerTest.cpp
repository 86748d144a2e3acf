/*
 * Plays effects through an AudioManager and judges them by what reaches the audio backend.
 * HeardBackend replaces the engine's backend and mirrors the voices in a map, so a test can tell a
 * voice that is playing silently from one that has stopped. Stored sound and haptic choices are
 * applied in the manager's first frame, which MakeManager runs, so they have to be stored before
 * it is called. Haptics are checked through the plays that the SDK records.
 */
#include <map>
#include <memory>
#include <string>

#include "common/GameTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/AudioManager.h"
#include "game/core/HapticVibration.h"

namespace pc::test {
namespace {

/// Keeps the volume of every voice still playing, by clip name.
class HeardBackend : public AudioBackend {
public:
    void StartVoice(VoiceId id, const Voice& voice) override {
        voices[id] = {voice.clip->name(), voice.volume};
    }
    void StopVoice(VoiceId id) override { voices.erase(id); }
    void SetVoiceVolume(VoiceId id, float volume) override {
        // A volume change for a voice that is not in the map is ignored and does not create an
        // entry, which would otherwise look like a playing voice.
        if (auto it = voices.find(id); it != voices.end()) {
            it->second.volume = volume;
        }
    }
    /// A voice of the clip is playing above silence.
    bool Heard(const std::string& clip) const {
        // Several voices may share a clip, so one audible voice is enough. A muted voice stays in
        // the map with volume 0 and does not count.
        for (const auto& [id, voice] : voices) {
            if (voice.clip == clip && voice.volume > 0) {
                return true;
            }
        }
        return false;
    }

    struct Playing {
        std::string clip;
        float volume = 0;
    };
    std::map<VoiceId, Playing> voices;
};

class AudioManagerTest : public GameTest {
protected:
    void SetUp() override {
        auto heard = std::make_unique<HeardBackend>();
        // The plain pointer is taken before the move because the engine owns the backend
        // afterwards. It is valid as long as the engine keeps this backend.
        backend = heard.get();
        engine.audio().SetBackend(std::move(heard));
        StartSdk();
    }

    /// The start scene's AudioManager, through its first frame.
    AudioManager* MakeManager() {
        GameObject* object = GameObject::Create("AudioManager");
        AudioSource* player = object->AddComponent<AudioSource>();
        auto* manager = object->AddComponent<AudioManager>();
        manager->sFXPlayer = player;
        // The scale of 0.5 sets the click apart from the other clips, so a test can recognise it
        // by its volume.
        manager->btnClickSFX = {Clip("click", 0.2), 0.5f};
        Frames(1);
        return manager;
    }

    // The samples are all zero because the tests look at voice volumes and running time, not at
    // the signal. At 8000 samples a second, a clip of 1.0 s gets 8000 of them.
    static std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
        return AudioClip::Create(
            name, PcmData{std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f), 1, 8000});
    }

    HeardBackend* backend = nullptr;
    AudioClipData gun{Clip("gun", 1.0), 1};
    AudioClipData cut{Clip("cut", 2.0), 0.8f};
};

TEST_F(AudioManagerTest, WithSoundOffEffectsRunUnheardAndSwitchingOnMakesTheLoopHeard) {
    AudioManager* audio = MakeManager();
    audio->SetSFXAudio(false);
    audio->PlayLoopSFX(gun);
    audio->PlaySFX(cut);
    // Switching sound off mutes the effects but does not stop them, so the player still counts as
    // playing.
    EXPECT_TRUE(audio->SFXIsPlaying());
    EXPECT_FALSE(backend->Heard("gun"));
    EXPECT_FALSE(backend->Heard("cut"));
    // 2.5 s outlasts both the 1 s gun clip and the 2 s cut clip, so a voice still there afterwards
    // can only be the loop.
    RunSeconds(2.5);
    audio->SetSFXAudio(true);
    EXPECT_TRUE(audio->sfxOn);
    EXPECT_TRUE(backend->Heard("gun")) << "the loop went on in silence";
    EXPECT_FALSE(backend->Heard("cut")) << "the one-shot ended meanwhile";
}

TEST_F(AudioManagerTest, StoppingTheLoopWhenThereIsNoneLeavesOneShotsPlaying) {
    AudioManager* audio = MakeManager();
    audio->PlayButtonClickSFX();
    audio->PlaySFX(cut);
    audio->StopLoopSFX();
    EXPECT_TRUE(backend->Heard("click"));
    EXPECT_TRUE(backend->Heard("cut"));
    // The map is ordered by voice id, so this relies on the click, which was played first, having
    // the lowest one.
    EXPECT_FLOAT_EQ(backend->voices.begin()->second.volume, 0.5f) << "the click's volume scale";

    audio->PlayLoopSFX(gun);
    audio->StopLoopSFX();
    // No frame has run since the one-shots began, so the player does not fall silent here because
    // time has passed. Stopping a real loop also clears the clip and the loop flag.
    EXPECT_FALSE(audio->SFXIsPlaying());
    EXPECT_EQ(audio->sFXPlayer->clip(), nullptr);
    EXPECT_FALSE(audio->sFXPlayer->loop());
}

TEST_F(AudioManagerTest, StoppingTheCurrentSoundsKeepsTheLoopClipButPlaysNothing) {
    AudioManager* audio = MakeManager();
    audio->PlayLoopSFX(gun);
    audio->PlaySFX(cut);
    audio->StopCurSFX();
    EXPECT_FALSE(audio->SFXIsPlaying());
    EXPECT_TRUE(backend->voices.empty());
    // Unlike StopLoopSFX, StopCurSFX leaves the clip on the player; it is the empty voice map that
    // proves nothing sounds.
    EXPECT_EQ(audio->sFXPlayer->clip(), gun.clip);
}

TEST_F(AudioManagerTest, RandomPitchStaysWithinItsRangeForLaterEffects) {
    AudioManager* audio = MakeManager();
    const AudioClipData clips[] = {gun, cut};
    // The pitch is random, so a single draw could be in range by luck. It is read from the player
    // after the call, as it stays set there.
    for (int i = 0; i < 20; ++i) {
        audio->PlayRandomPitchSFX(clips);
        float pitch = audio->sFXPlayer->pitch();
        EXPECT_GE(pitch, AudioManager::MIN_PITCH);
        EXPECT_LE(pitch, AudioManager::MAX_PITCH);
    }
    // With no clips to choose from, the call must log an error instead of picking one.
    audio->PlayRandomPitchSFX(std::span<const AudioClipData>{});
    EXPECT_TRUE(Log::Contains(AudioManager::kNoClipsLog, LogLevel::Error));
}

TEST_F(AudioManagerTest, MissingPlayerOrClipIsLoggedAndSkipped) {
    // MakeManager is not used because it would assign a player, and the first half needs a manager
    // without one.
    GameObject* object = GameObject::Create("AudioManager");
    auto* audio = object->AddComponent<AudioManager>();
    audio->PlaySFX(cut);
    EXPECT_TRUE(Log::Contains(fmt::format(AudioManager::kNoPlayerLog, "PlaySFX"), LogLevel::Error));
    EXPECT_FALSE(audio->SFXIsPlaying());
    audio->sFXPlayer = object->AddComponent<AudioSource>();
    audio->PlayLoopSFX({});
    EXPECT_TRUE(
        Log::Contains(fmt::format(AudioManager::kEmptyClipLog, "PlayLoopSFX"), LogLevel::Error));
    EXPECT_FALSE(audio->SFXIsPlaying());
}

// The stored numbers are inverted against their names: 1 means off and 0 means on. With nothing
// stored, both sound and haptics are on.
struct StoredChoice {
    /// -1: nothing stored.
    int volumnOn;
    int hapticOn;
    bool heard;
    bool felt;
};

void PrintTo(const StoredChoice& choice, std::ostream* out) {
    *out << "VolumnOn " << choice.volumnOn << ", HapticOn " << choice.hapticOn;
}

class AudioManagerStartTest : public AudioManagerTest,
                              public ::testing::WithParamInterface<StoredChoice> {};

TEST_P(AudioManagerStartTest, AppliesTheStoredChoicesAtStart) {
    const StoredChoice& choice = GetParam();
    // One check covers both keys, since the case without a stored volume has no stored haptic
    // choice either.
    if (choice.volumnOn >= 0) {
        PlayerPrefs::SetInt("VolumnOn", choice.volumnOn);
        PlayerPrefs::SetInt("HapticOn", choice.hapticOn);
    }
    AudioManager* audio = MakeManager();
    EXPECT_EQ(audio->sfxOn, choice.heard);
    audio->PlayButtonClickSFX();
    EXPECT_EQ(backend->Heard("click"), choice.heard);
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    // The single play comes from the Haptic call above; the button click must not add one of its
    // own.
    EXPECT_EQ(sdk->haptics().plays().size(), choice.felt ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Prefs, AudioManagerStartTest,
                         ::testing::Values(StoredChoice{-1, -1, true, true},
                                           StoredChoice{1, 1, false, false},
                                           StoredChoice{0, 1, true, false},
                                           StoredChoice{1, 0, false, true}));

// Uses GameTest directly, as the haptics need the SDK but neither an audio backend nor a manager.
TEST_F(GameTest, TheHapticFrontReachesEveryCallOfThePackage) {
    StartSdk();
    HapticVibration& haptics = HapticVibration::Instance();
    EXPECT_TRUE(haptics.GetCurDeviceSupportVibration());
    haptics.Haptic(HapticKind::HeavyImpact);
    haptics.Vibrate();
    haptics.TransientHaptic(0.25f, 0.75f);
    haptics.ContinuousHaptic(0.5f, 0.5f, 1.5f);
    std::vector<std::string> felt;
    for (const HapticPlay& play : sdk->haptics().plays()) {
        felt.push_back(HapticKindName(play.kind));
    }
    // The record keeps the order of the calls, so this also catches two calls that are mixed up.
    // The last play is the continuous one, whose third argument is its duration.
    EXPECT_EQ(felt,
              (std::vector<std::string>{"heavyImpact", "vibrate", "transient", "continuous"}));
    EXPECT_EQ(sdk->haptics().plays().back().duration, 1.5f);
}

} // namespace
} // namespace pc::test
