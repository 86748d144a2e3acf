#pragma once

#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "game/core/AudioClipData.h"
#include "game/core/MonoSingleton.h"

namespace pc {

/// Plays every sound effect of the game through one player: overlapping one-shots, one loop at
/// a time, the button click and the stage-complete jingle. At start it applies the stored
/// sound and haptics choices ("VolumnOn", "HapticOn": 1 means off).
class AudioManager : public MonoSingleton<AudioManager> {
public:
    static constexpr float MIN_PITCH = 0.9f;
    static constexpr float MAX_PITCH = 1.1f;

    /// The one player of all effects, usually on this object; every play is skipped with an
    /// error line while it is empty.
    Ref<AudioSource> sFXPlayer;
    AudioClipData btnClickSFX;
    AudioClipData stageCompeleteSFX;
    /// Sound effects are heard; the player is muted while false.
    bool sfxOn = true;

    void SetSFXAudio(bool on);
    /// Plays the clip once at its volume scale, over other one-shots and the loop.
    void PlaySFX(const AudioClipData& clip);
    /// Sets the player's pitch to a random value in [MIN_PITCH, MAX_PITCH] (it stays for later
    /// effects), then plays the clip once.
    void PlayRandomPitchSFX(const AudioClipData& clip);
    /// As above with a clip chosen at random; an empty list plays nothing.
    void PlayRandomPitchSFX(std::span<const AudioClipData> clips);
    bool SFXIsPlaying() const;
    void PlayButtonClickSFX();
    void PlayCompeleteSFX();
    /// Makes the clip the player's own, looping, and starts it (the volume scale is not used).
    void PlayLoopSFX(const AudioClipData& clip);
    /// With a loop set: stops the player, clears its clip and looping. Else nothing.
    void StopLoopSFX();
    /// Stops the loop and every one-shot; the loop stays set as the player's clip.
    void StopCurSFX();

    /// Error lines, the call's name filling the last two: no clips given, no player, no clip.
    static constexpr const char* kNoClipsLog =
        "AudioManager::PlayRandomPitchSFX: no clips to choose from; nothing played";
    static constexpr const char* kNoPlayerLog = "AudioManager::{}: sFXPlayer is not set; skipped";
    static constexpr const char* kEmptyClipLog =
        "AudioManager::{}: the clip is empty; nothing played";

protected:
    void Start() override;

private:
    /// The player, or nullptr with an error line naming the call.
    AudioSource* Player(const char* call) const;
    /// The player to play `clip` on, or nullptr with an error line naming the call when there is
    /// no player or the clip is empty.
    AudioSource* PlayerFor(const char* call, const AudioClipData& clip) const;
};

} // namespace pc
