/*
 * Holds the sample buffer the sound code writes into: it mixes samples in, shapes the result and
 * writes it out as a WAV file. Samples stay unclipped floats while they are worked on, so mixing
 * may go past full scale, and SaveWav clamps what is still too loud. Scaling therefore belongs
 * after the last Add or Echo, since both change the levels.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tvgen {

Wave::Wave(int channels, int64_t frames)
    : channels_(channels), frames_(frames), data_(static_cast<size_t>(channels * frames), 0.0f) {}

void Wave::Add(int64_t frame, int ch, float v, bool wrap) {
    if (frame < 0) {
        if (!wrap) return;
        // C++ remainders keep the sign, so the length is added back: with 10 frames, -3 becomes 7.
        // Wrapping needs a buffer of at least one frame.
        frame = (frame % frames_ + frames_) % frames_;
    }
    if (frame >= frames_) {
        if (!wrap) return;
        frame %= frames_;
    }
    At(frame, ch) += v;
}

float Wave::Peak() const {
    float p = 0;
    for (float v : data_) p = std::max(p, std::fabs(v));
    return p;
}

float Wave::Rms() const {
    double sum = 0;
    for (float v : data_) sum += static_cast<double>(v) * v;
    return data_.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())));
}

void Wave::NormalizeRms(float rms) {
    const float r = Rms();
    // Silence has no level to scale from, so it is left as it is instead of dividing by zero.
    if (r <= 0) return;
    const float k = rms / r;
    for (float& v : data_) v *= k;
}

void Wave::Normalize(float peak) {
    const float p = Peak();
    if (p <= 0) return;
    const float k = peak / p;
    for (float& v : data_) v *= k;
}

void Wave::FadeEdges(double fadeInSeconds, double fadeOutSeconds) {
    const auto in = std::min<int64_t>(frames_, std::llround(fadeInSeconds * kSampleRate));
    const auto out = std::min<int64_t>(frames_, std::llround(fadeOutSeconds * kSampleRate));
    for (int64_t i = 0; i < in; ++i) {
        // The gain is 0 at i = 0 and 0.5 halfway. A zero-length fade skips the loop, so the
        // division never sees zero.
        const float g = 0.5f - 0.5f * static_cast<float>(std::cos(M_PI * i / in));
        for (int c = 0; c < channels_; ++c) At(i, c) *= g;
    }
    for (int64_t i = 0; i < out; ++i) {
        // i counts back from the last frame, which ends exactly on zero.
        const float g = 0.5f - 0.5f * static_cast<float>(std::cos(M_PI * i / out));
        for (int c = 0; c < channels_; ++c) At(frames_ - 1 - i, c) *= g;
    }
}

void Wave::Echo(int64_t delay, float feedback, float wet) {
    std::vector<float> echo(static_cast<size_t>(frames_), 0.0f);
    for (int c = 0; c < channels_; ++c) {
        std::fill(echo.begin(), echo.end(), 0.0f);
        for (int64_t i = delay; i < frames_; ++i) {
            // Each echo feeds the next: with feedback 0.5, a click of 1 returns as 0.5 after one
            // delay and 0.25 after two.
            echo[static_cast<size_t>(i)] =
                feedback * (At(i - delay, c) + echo[static_cast<size_t>(i - delay)]);
        }
        // Mixed in a second pass so that the loop above reads the dry signal.
        for (int64_t i = 0; i < frames_; ++i) At(i, c) += wet * echo[static_cast<size_t>(i)];
    }
}

namespace {
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool Wave::SaveWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<uint32_t>(data_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels_));
    Put32(out, kSampleRate);
    Put32(out, static_cast<uint32_t>(kSampleRate * channels_ * 2));
    Put16(out, static_cast<uint16_t>(channels_ * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float v : data_) {
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return static_cast<bool>(out);
}

}  // namespace tvgen
