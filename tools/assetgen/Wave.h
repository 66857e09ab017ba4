#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tvgen {

constexpr int kSampleRate = 44100;

/// Float PCM buffer (interleaved), written out as 16-bit WAV.
class Wave {
public:
    Wave(int channels, int64_t frames);

    int Channels() const { return channels_; }
    int64_t Frames() const { return frames_; }
    double Seconds() const { return static_cast<double>(frames_) / kSampleRate; }

    float& At(int64_t frame, int ch) { return data_[static_cast<size_t>(frame * channels_ + ch)]; }
    float At(int64_t frame, int ch) const { return data_[static_cast<size_t>(frame * channels_ + ch)]; }

    /// Adds v at `frame`; past the end it either wraps (loops) or is dropped.
    void Add(int64_t frame, int ch, float v, bool wrap);

    float Peak() const;
    /// Root mean square over every sample.
    float Rms() const;
    /// Scales so the RMS level is `rms`.
    void NormalizeRms(float rms);
    /// Scales so the loudest sample sits at `peak` of full scale.
    void Normalize(float peak);
    /// Raised-cosine fades so a one-shot starts and ends on silence (no click).
    void FadeEdges(double fadeInSeconds, double fadeOutSeconds);
    /// Echo for one-shots: the tail is cut at the end of the buffer.
    void Echo(int64_t delay, float feedback, float wet);

    bool SaveWav(const std::string& path) const;

private:
    int channels_;
    int64_t frames_;
    std::vector<float> data_;
};

}  // namespace tvgen
