#pragma once
#include <array>
#include <memory>

namespace tv {

class AudioClip;
class AudioDevice;
class AudioSource;

/// The music channel of the sound manager: two looping players that hand one track
/// over to the next with an equal-power crossfade, so a change of track never cuts
/// the music dead. Music also fades in when it starts (a loop's first sample need not
/// be silence) and out when it stops, and can be muted for a while (the window lost
/// focus) without losing its place.
///
/// "Playing" always means the current track: a stopped or replaced track that is still
/// fading out is not playing any more, so Play after Stop starts the track again.
/// Fades move on Tick (real seconds, so a paused game still fades). With a silent
/// device every call is a no-op and nothing ever plays.
class MusicCrossfader {
public:
    /// `device` must outlive the fader.
    explicit MusicCrossfader(AudioDevice& device);
    ~MusicCrossfader();
    MusicCrossfader(const MusicCrossfader&) = delete;
    MusicCrossfader& operator=(const MusicCrossfader&) = delete;

    /// Makes `track` current at `volume`. The same track only takes the new volume; a
    /// different one lets a playing track fade out over `crossfadeSeconds` and waits
    /// for Play, which then fades the new one in over the same time.
    void SetTrack(std::shared_ptr<AudioClip> track, float volume, float crossfadeSeconds);
    const std::shared_ptr<AudioClip>& Track() const;
    /// The volume of the current track (before fades).
    float Volume() const;

    /// Starts the current track from its beginning, fading in, unless it plays already.
    void Play(float fadeInSeconds);
    /// The current track stops at once as far as IsPlaying is concerned and fades out.
    void Stop(float fadeOutSeconds);
    bool IsPlaying() const;
    /// A track on its way out after Stop or a change of track.
    bool IsFadingOut() const;

    void SetMuted(bool muted, float fadeSeconds);
    bool Muted() const { return muted_; }

    void Tick(float realSeconds);

    /// What the current track's channel is set to right now (0..1).
    float CurrentOutput() const;

private:
    struct Voice {
        std::unique_ptr<AudioSource> source;
        float volume = 1;  // the track's own volume
        float level = 0;   // fade position 0..1
        float target = 0;  // where the fade is heading
        float rate = 0;    // level change per second
        bool stopWhenSilent = false;
    };
    Voice& Current() { return voices_[current_]; }
    const Voice& Current() const { return voices_[current_]; }
    Voice& Other() { return voices_[1 - current_]; }
    const Voice& Other() const { return voices_[1 - current_]; }
    /// Sends the current voice out (fading over `seconds`) and makes the other one current.
    void Retire(float seconds);
    void Apply(Voice& v) const;
    static void Move(float& value, float target, float rate, float dt);

    std::array<Voice, 2> voices_;
    size_t current_ = 0;
    float pendingFadeIn_ = -1;  // a crossfade's length for the next Play, < 0 when none
    bool muted_ = false;
    float mute_ = 1;  // 1 = heard, 0 = muted
    float muteRate_ = 0;
};

}  // namespace tv
