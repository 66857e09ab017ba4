#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tv {

/// A decoded sound (WAV or OGG) in the output format of the open AudioDevice: 16-bit
/// interleaved stereo at AudioDevice::kSampleRate. Decoding needs the device to be open;
/// without one (silent mode) loading fails quietly and the clip stays empty, which every
/// player treats as "play nothing".
///
/// Pitched playback resamples the clip; the variants are cached per clip (a handful,
/// least recently used dropped first), so a random pitch in a small range costs a
/// resample only the first time each step of 0.01 is heard.
class AudioClip {
public:
    AudioClip();
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Loads a clip; on failure logs a warning and returns an empty clip (never null).
    static std::shared_ptr<AudioClip> FromFile(const std::string& path);
    static std::shared_ptr<AudioClip> FromMemory(const void* data, size_t size, std::string name = "memory");

    bool LoadFile(const std::string& path);
    /// The bytes are decoded at once; they need not outlive the call.
    bool LoadMemory(const void* data, size_t size, std::string name = "memory");

    bool IsLoaded() const;
    const std::string& Name() const { return name_; }
    /// Length in seconds at normal pitch; 0 when empty.
    float Length() const;
    int64_t Frames() const;
    /// Interleaved samples (two per frame).
    std::span<const int16_t> Samples() const;
    /// Loudest sample as a fraction of full scale (0..1).
    float Peak() const;
    /// Resampled variants currently cached.
    int CachedVariants() const;

    /// The largest number of pitched variants a clip keeps.
    static constexpr int kMaxVariants = 16;

    struct Impl;

private:
    friend class AudioDevice;
    std::unique_ptr<Impl> impl_;
    std::string name_;
};

}  // namespace tv
