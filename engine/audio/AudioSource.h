#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace pc {

/// A sound player on a game object: its own clip, started by Play and optionally looping, and
/// any number of overlapping one-shots. Playback follows real (unscaled) time, so sounds go on
/// while the game's time scale is 0. The source keeps every sound's position itself, which makes
/// isPlaying the same whichever backend is heard. Deactivating the object or disabling the
/// source stops everything it plays.
class AudioSource : public Component {
public:
    /// The clip that Play starts; may be empty.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Also stops the previous clip if it is playing; one-shots go on.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// Whether Play repeats the clip until Stop; read when Play starts it.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    /// A muted source plays on in silence: its sounds keep their timing, and unmuting makes
    /// them heard where they are.
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    /// 0..1, applied at once to everything playing.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    /// Playback speed, 0.1..3, for sounds started from now on; sounds already playing keep the
    /// pitch they started with.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    /// Whether the clip starts whenever the source becomes active and enabled (on by default).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    /// Starts the clip from the beginning, restarting it if it is playing.
    void Play();
    /// Stops the clip and every one-shot; the clip stays set.
    void Stop();
    /// Plays a clip once at volume × volumeScale, over the source's clip and other one-shots.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    /// True while the clip or any one-shot is still sounding (a looping clip until Stop).
    bool isPlaying() const;
    /// Seconds into the clip (within the current pass when looping); 0 when it is not playing.
    float time() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Sound {
        VoiceId voice = 0;
        double length = 0;
        double pitch = 1;
        float volumeScale = 1;
        bool loop = false;
        /// Unscaled time at which it started.
        double startedAt = 0;

        double Position(double now) const { return (now - startedAt) * pitch; }
        bool Finished(double now) const { return !loop && Position(now) >= length; }
    };

    bool CanPlay(const char* call, const AudioClip* clip) const;
    Sound StartSound(std::shared_ptr<AudioClip> clip, float volumeScale, bool loop);
    float VoiceVolume(float volumeScale) const;
    void ApplyVolume();
    void StopClip();
    /// Releases the voices of sounds that have ended.
    void DropFinished();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool playOnAwake_ = true;
    std::optional<Sound> clipSound_;
    std::vector<Sound> oneShots_;
};

} // namespace pc
