#pragma once
#include <memory>

#include "engine/audio/SoundHandle.h"

namespace tv {

class AudioClip;
class AudioDevice;

/// A player with one channel of its own: playing a new sound on it cuts the previous one
/// (the button click, the shared effects player). PlayOneShot instead overlaps on a
/// temporary player. Changes of volume reach a sound that is already playing; pitch and
/// loop apply from the next Play. With a silent device everything is a no-op.
class AudioSource {
public:
    /// `device` must outlive the source.
    explicit AudioSource(AudioDevice& device);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// A different clip stops the current one (it does not start the new one).
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    void SetVolume(float volume);  ///< 0..1
    float Volume() const { return volume_; }
    void SetPitch(float pitch);  ///< 1 = normal; clamped to 0.25..4
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    /// Plays the clip from its start, cutting whatever this source was playing.
    void Play();
    /// SetClip then Play.
    void Play(std::shared_ptr<AudioClip> clip);
    void Stop();
    bool IsPlaying() const;

    /// Plays clip once over whatever this source plays, at this source's volume times
    /// `volumeScale` and this source's pitch.
    SoundHandle PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

private:
    AudioDevice& device_;
    int channel_ = -1;
    SoundHandle current_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
};

}  // namespace tv
