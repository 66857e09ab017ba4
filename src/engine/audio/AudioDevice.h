#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundHandle.h"

namespace tv {

class AudioClip;
class MixerLibrary;

/// The audio output. Opening never fails the program: without a usable device it logs
/// one line and every call becomes a silent no-op (clips stay empty, nothing plays).
///
/// Channels: the first kOwnedChannels belong to players that own one (AudioSource,
/// MusicPlayer) for their whole life; the rest serve temporary players, so any number of
/// short sounds can overlap until those run out (then the oldest one is cut).
///
/// Only one device can be open at a time (the mixer is process-wide); a second one stays
/// silent. Players keep a reference to their device, which must outlive them.
class AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kOwnedChannels = 16;
    static constexpr int kTemporaryChannels = 32;

    /// With `open` false the device stays silent on purpose (no device is asked for).
    explicit AudioDevice(bool open = true);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const { return open_; }

    /// Plays clip once on a free temporary player; it frees itself when the clip ends.
    /// The device keeps the clip alive while it plays. Returns an unstarted handle when
    /// silent or when the clip is empty.
    SoundHandle PlayTemporary(std::shared_ptr<AudioClip> clip, float volume = 1.0f, float pitch = 1.0f);
    /// The same at a random pitch in [pitchLow, pitchHigh].
    SoundHandle PlayTemporary(std::shared_ptr<AudioClip> clip, float volume, float pitchLow, float pitchHigh);

    bool IsPlaying(const SoundHandle& sound) const;
    void Stop(const SoundHandle& sound);
    void StopAll();
    /// Pauses or resumes every channel (the application losing and regaining focus).
    void PauseAll();
    void ResumeAll();
    /// Channels playing right now, owned and temporary.
    int PlayingCount() const;
    /// Sounds started since the device opened (every successful play, owned or
    /// temporary), and the names of the clips started last, oldest first: what was
    /// heard, for logs and tests, without racing the mixer for whether a short sound
    /// still plays.
    uint64_t PlaysStarted() const { return nextSerial_ - 1; }
    const std::deque<std::string>& RecentStarts() const { return recent_; }
    static constexpr size_t kRecentStarts = 32;

    /// A pitch drawn uniformly from [low, high] with the device's random source.
    float RandomPitch(float low, float high);
    /// Replaces the random source (returns uniform floats in [0, 1)), e.g. the game's
    /// seeded random service, so tests can fix the pitch.
    void SetRandomSource(std::function<float()> uniform01);

private:
    friend class AudioSource;

    int ClaimChannel();
    void ReleaseChannel(int channel);
    /// Starts clip on channel; returns the handle of the new playback.
    SoundHandle PlayOn(int channel, std::shared_ptr<AudioClip> clip, float volume, float pitch, bool loop);
    void SetChannelVolume(int channel, float volume);

    const MixerLibrary* mix_ = nullptr;  // the mixer's functions while open
    bool open_ = false;
    bool ownsMixer_ = false;
    std::vector<bool> claimed_;
    std::vector<uint64_t> serials_;
    std::vector<std::shared_ptr<AudioClip>> playing_;  // keeps a channel's clip alive
    uint64_t nextSerial_ = 1;
    std::deque<std::string> recent_;
    std::function<float()> random_;
};

}  // namespace tv
