/*
 * Keeps the settings of one player and applies them to the channel it claims for its whole life.
 * current_ names the last sound started by Play, and stopping, volume changes and queries go
 * through it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace tv {

AudioSource::AudioSource(AudioDevice& device) : device_(device), channel_(device.ClaimChannel()) {}

AudioSource::~AudioSource() { device_.ReleaseChannel(channel_); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // When nothing plays, storing the value is enough, because Play passes it on.
    if (IsPlaying()) device_.SetChannelVolume(channel_, volume_);
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, 0.25f, 4.0f); }

void AudioSource::Play() { current_ = device_.PlayOn(channel_, clip_, volume_, pitch_, loop_); }

void AudioSource::Play(std::shared_ptr<AudioClip> clip) {
    SetClip(std::move(clip));
    Play();
}

void AudioSource::Stop() {
    device_.Stop(current_);
    current_ = {};
}

bool AudioSource::IsPlaying() const { return device_.IsPlaying(current_); }

SoundHandle AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    // Volume 0.5 with scale 0.8 plays at 0.4; products above 1 are capped by the device. The
    // handle goes only to the caller, so Stop on this source does not end the sound.
    return device_.PlayTemporary(std::move(clip), volume_ * std::max(volumeScale, 0.0f), pitch_);
}

}  // namespace tv
