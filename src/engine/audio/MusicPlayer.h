#pragma once
#include <memory>

#include "engine/audio/AudioSource.h"

namespace tv {

class AudioClip;
class AudioDevice;

/// The music channel: one track at a time, looping by default. Tracks are ordinary
/// clips, so a loop written with matching ends repeats without a gap or a click.
class MusicPlayer {
public:
    /// `device` must outlive the player.
    explicit MusicPlayer(AudioDevice& device);

    /// A different track stops the current one; playback starts only with Play.
    void SetTrack(std::shared_ptr<AudioClip> track) { source_.SetClip(std::move(track)); }
    const std::shared_ptr<AudioClip>& Track() const { return source_.Clip(); }
    void SetLoop(bool loop) { source_.SetLoop(loop); }
    bool Loop() const { return source_.Loop(); }
    void SetVolume(float volume) { source_.SetVolume(volume); }
    float Volume() const { return source_.Volume(); }

    /// Starts the track from its beginning.
    void Play() { source_.Play(); }
    void Stop() { source_.Stop(); }
    bool IsPlaying() const { return source_.IsPlaying(); }

private:
    AudioSource source_;
};

}  // namespace tv
