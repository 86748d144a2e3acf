/*
 * Starts and stops voices on the audio system while keeping its own clock for each sound. A Sound
 * records its start time, pitch and length, and every question about playback is answered from
 * those and the current unscaled time, without asking the backend. The clip has a single slot and
 * one-shots share a list; Update clears ended sounds from both, and OnDisable stops the rest.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/CurrentInstance.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneContext.h"

namespace pc {

namespace {

// The lower bound stays above zero so that Position keeps advancing; at pitch 0 a sound that does
// not loop would never finish.
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;

double Now() {
    return SceneContext::Current().time().unscaledTime;
}

AudioSystem& Audio() {
    return CurrentInstance<AudioSystem>::Get();
}

} // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip != clip_) {
        StopClip();
    }
    clip_ = std::move(clip);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
    // Checked before the clamp, since std::clamp would let a NaN through.
    if (!std::isfinite(volume)) {
        Log::Error("AudioSource.SetVolume on '{}': {} is not a volume", gameObject()->path(),
                   volume);
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Log::Error("AudioSource.SetPitch on '{}': {} is not a pitch", gameObject()->path(), pitch);
        return;
    }
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::Play() {
    if (!CanPlay("Play", clip_.get())) {
        return;
    }
    // The old voice is stopped before its slot is overwritten, or its id would be lost and nothing
    // could stop it.
    StopClip();
    clipSound_ = StartSound(clip_, 1, loop_);
}

void AudioSource::Stop() {
    StopClip();
    for (const Sound& sound : oneShots_) {
        Audio().StopVoice(sound.voice);
    }
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot", clip.get())) {
        return;
    }
    if (!std::isfinite(volumeScale)) {
        // A scale that is not finite plays the clip silently, and it still counts for isPlaying
        // until it ends.
        volumeScale = 0;
    }
    DropFinished();
    oneShots_.push_back(StartSound(std::move(clip), std::max(volumeScale, 0.0f), false));
}

bool AudioSource::isPlaying() const {
    double now = Now();
    // Ended sounds stay stored until the next DropFinished, so being present is not enough.
    if (clipSound_ && !clipSound_->Finished(now)) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const Sound& sound) { return !sound.Finished(now); });
}

float AudioSource::time() const {
    double now = Now();
    if (!clipSound_ || clipSound_->Finished(now)) {
        return 0;
    }
    double position = clipSound_->Position(now);
    // A looping clip 4 seconds long, started at 10 with pitch 2, has position 6 at time 13, so
    // this gives 2.
    return static_cast<float>(clipSound_->loop ? std::fmod(position, clipSound_->length)
                                               : position);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::Update() {
    DropFinished();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay(const char* call, const AudioClip* clip) const {
    if (clip == nullptr) {
        Log::Error("AudioSource.{} on '{}': there is no clip to play", call, gameObject()->path());
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Error("AudioSource.{} on '{}': the source is inactive, so '{}' is not played", call,
                   gameObject()->path(), clip->name());
        return false;
    }
    return true;
}

AudioSource::Sound AudioSource::StartSound(std::shared_ptr<AudioClip> clip, float volumeScale,
                                           bool loop) {
    Sound sound;
    // The length is read before the clip is moved into the Voice below.
    sound.length = clip->pcm().lengthSeconds();
    sound.pitch = pitch_;
    sound.volumeScale = volumeScale;
    sound.loop = loop;
    sound.startedAt = Now();
    sound.voice =
        Audio().StartVoice(Voice{std::move(clip), VoiceVolume(volumeScale), pitch_, loop});
    return sound;
}

float AudioSource::VoiceVolume(float volumeScale) const {
    // Only the product is capped: volume 0.4 with scale 2 gives 0.8, while volume 1 with scale 2
    // gives 1.
    return mute_ ? 0.0f : std::min(volume_ * volumeScale, 1.0f);
}

void AudioSource::ApplyVolume() {
    if (clipSound_) {
        Audio().SetVoiceVolume(clipSound_->voice, VoiceVolume(clipSound_->volumeScale));
    }
    for (const Sound& sound : oneShots_) {
        Audio().SetVoiceVolume(sound.voice, VoiceVolume(sound.volumeScale));
    }
}

void AudioSource::StopClip() {
    if (clipSound_) {
        Audio().StopVoice(clipSound_->voice);
        clipSound_.reset();
    }
}

void AudioSource::DropFinished() {
    double now = Now();
    if (clipSound_ && clipSound_->Finished(now)) {
        StopClip();
    }
    std::erase_if(oneShots_, [now](const Sound& sound) {
        if (!sound.Finished(now)) {
            return false;
        }
        // std::erase_if tests each element exactly once, so the voice is stopped once, just before
        // its sound is erased.
        Audio().StopVoice(sound.voice);
        return true;
    });
}

} // namespace pc
