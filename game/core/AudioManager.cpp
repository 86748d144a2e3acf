/*
 * Sends the game's effect calls to one shared audio source, so mute, pitch, clip and looping set
 * by one call also hold for the next. Calls that play a clip go through PlayerFor, which turns
 * away a missing player or an empty clip with an error line; the others need only Player. The clip
 * set on the source marks a loop: PlayLoopSFX sets it, and StopLoopSFX acts only while it is
 * there.
 */
#include "game/core/AudioManager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/HapticVibration.h"

namespace pc {

void AudioManager::Start() {
    // A later copy destroys itself in Awake but may still reach its first frame.
    if (Instance() != this) {
        return;
    }
    // The settings panel applies the choices too, but only once it opens; without this a player
    // who switched sound off would hear effects after every restart.
    SetSFXAudio(PlayerPrefs::GetInt("VolumnOn", 0) != 1);
    // With nothing stored the default 0 gives on, since 0 != 1; a stored 1 gives off.
    HapticVibration::Instance().SetGlobalHaptic(PlayerPrefs::GetInt("HapticOn", 0) != 1);
}

void AudioManager::SetSFXAudio(bool on) {
    // Stored before the player is looked up, so the choice is kept even when there is no player to
    // mute.
    sfxOn = on;
    if (AudioSource* player = Player("SetSFXAudio")) {
        player->SetMute(!on);
    }
}

void AudioManager::PlaySFX(const AudioClipData& clip) {
    AudioSource* player = PlayerFor("PlaySFX", clip);
    if (player == nullptr) {
        return;
    }
    player->PlayOneShot(clip.clip, clip.volumn);
}

void AudioManager::PlayRandomPitchSFX(const AudioClipData& clip) {
    if (AudioSource* player = Player("PlayRandomPitchSFX")) {
        player->SetPitch(Random::Range(MIN_PITCH, MAX_PITCH));
        PlaySFX(clip);
    }
}

void AudioManager::PlayRandomPitchSFX(std::span<const AudioClipData> clips) {
    if (clips.empty()) {
        Log::Error(kNoClipsLog);
        return;
    }
    // Valid only with a Range that leaves out its upper bound: 3 clips must give index 0, 1 or 2.
    PlayRandomPitchSFX(clips[Random::Range(0, static_cast<int>(clips.size()))]);
}

bool AudioManager::SFXIsPlaying() const {
    AudioSource* player = sFXPlayer.Get();
    return player != nullptr && player->isPlaying();
}

void AudioManager::PlayButtonClickSFX() {
    PlaySFX(btnClickSFX);
}

void AudioManager::PlayCompeleteSFX() {
    PlaySFX(stageCompeleteSFX);
}

void AudioManager::PlayLoopSFX(const AudioClipData& clip) {
    AudioSource* player = PlayerFor("PlayLoopSFX", clip);
    if (player == nullptr) {
        return;
    }
    player->SetClip(clip.clip);
    player->SetLoop(true);
    player->Play();
}

void AudioManager::StopLoopSFX() {
    AudioSource* player = Player("StopLoopSFX");
    // No clip means no loop to end; returning here leaves running one-shots alone.
    if (player == nullptr || !player->clip()) {
        return;
    }
    player->Stop();
    player->SetClip(nullptr);
    player->SetLoop(false);
}

void AudioManager::StopCurSFX() {
    if (AudioSource* player = Player("StopCurSFX")) {
        player->Stop();
    }
}

AudioSource* AudioManager::Player(const char* call) const {
    AudioSource* player = sFXPlayer.Get();
    if (player == nullptr) {
        Log::Error(kNoPlayerLog, call);
    }
    return player;
}

// The player is checked first, so a call that lacks both player and clip logs one error line, not
// two.
AudioSource* AudioManager::PlayerFor(const char* call, const AudioClipData& clip) const {
    AudioSource* player = Player(call);
    if (player != nullptr && !clip.clip) {
        Log::Error(kEmptyClipLog, call);
        return nullptr;
    }
    return player;
}

} // namespace pc
