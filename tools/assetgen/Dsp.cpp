/*
 * Shapes waves with second-order filters and with a reverb built from delay lines. Each filter
 * factory turns a frequency into normalised coefficients, and Process then carries the last two
 * inputs and outputs from sample to sample. FilterWave and AddReverb start a new filter or tank
 * for each channel, so no state passes between channels. In loop mode both run the whole wave
 * through once, drop that output, and keep the second run made from the warmed-up state.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace tvgen {

// Dividing by a0 makes the leading feedback coefficient 1, so Process needs no division. The
// history stays zero, so a new filter starts from silence.
Biquad Biquad::FromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::LowPass(double hz, double q) {
    const double w = kTau * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return FromCoefficients((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double hz, double q) {
    const double w = kTau * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    // The three feed-forward terms sum to zero, which removes a constant offset: c = 0.5 gives
    // 0.75 - 1.5 + 0.75.
    return FromCoefficients((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double hz, double q) {
    const double w = kTau * hz / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return FromCoefficients(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighShelf(double hz, double db) {
    // The square root of the shelf's gain: 5 dB gives a = 1.33 and a plateau gain of 1.78.
    const double a = std::pow(10.0, db / 40), w = kTau * hz / kSampleRate, c = std::cos(w);
    const double alpha = std::sin(w) / 2 * std::sqrt(2.0), s = 2 * std::sqrt(a) * alpha;
    return FromCoefficients(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
                            a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s,
                            2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - s);
}

Biquad Biquad::LowShelf(double hz, double db) {
    const double a = std::pow(10.0, db / 40), w = kTau * hz / kSampleRate, c = std::cos(w);
    const double alpha = std::sin(w) / 2 * std::sqrt(2.0), s = 2 * std::sqrt(a) * alpha;
    return FromCoefficients(a * ((a + 1) - (a - 1) * c + s), 2 * a * ((a - 1) - (a + 1) * c),
                            a * ((a + 1) - (a - 1) * c - s), (a + 1) + (a - 1) * c + s,
                            -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - s);
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older sample moves first; in the other order both slots would hold the newest one.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void FilterWave(Wave& wave, const Biquad& prototype, bool loop) {
    for (int c = 0; c < wave.Channels(); ++c) {
        Biquad f = prototype;
        if (loop)
            for (int64_t i = 0; i < wave.Frames(); ++i) f.Process(wave.At(i, c));
        for (int64_t i = 0; i < wave.Frames(); ++i) wave.At(i, c) = f.Process(wave.At(i, c));
    }
}

namespace {

// A feedback delay: each repeat passes a one-pole low-pass before it re-enters the buffer, so
// highs fade sooner than lows.
class Comb {
public:
    Comb(size_t length, double feedback, double damp)
        : buf_(length, 0.0f), feedback_(feedback), damp_(damp) {}
    float Process(float x) {
        const float y = buf_[pos_];
        store_ = static_cast<float>(y * (1 - damp_) + store_ * damp_);
        buf_[pos_] = static_cast<float>(x + store_ * feedback_);
        pos_ = (pos_ + 1) % buf_.size();
        return y;
    }

private:
    std::vector<float> buf_;
    size_t pos_ = 0;
    float store_ = 0;
    double feedback_, damp_;
};

// Feeds back half the delayed sample and subtracts the input: an impulse of 1 comes out as -1,
// then 1 after one buffer length and 0.5 after two.
class AllPass {
public:
    explicit AllPass(size_t length) : buf_(length, 0.0f) {}
    float Process(float x) {
        const float b = buf_[pos_];
        buf_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % buf_.size();
        return b - x;
    }

private:
    std::vector<float> buf_;
    size_t pos_ = 0;
};

class Tank {
public:
    Tank(const ReverbSettings& s, int spread) : lowCut_(Biquad::HighPass(s.lowCut)) {
        static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int passes[] = {556, 441, 341, 225};
        // Clamping room keeps this between 0.7 and 0.98, below 1 so the combs die away; room 0.82
        // gives about 0.93.
        const double feedback = 0.7 + 0.28 * std::clamp(s.room, 0.0, 1.0);
        const double damp = 0.4 * std::clamp(s.damp, 0.0, 1.0);
        // The spread detunes the channels: with 23 the first comb is 1139 samples long instead of
        // 1116.
        for (int c : combs) combs_.emplace_back(static_cast<size_t>(c + spread), feedback, damp);
        for (int a : passes) passes_.emplace_back(static_cast<size_t>(a + spread));
        // At least one slot, because Process wraps its position modulo the size.
        delay_.assign(static_cast<size_t>(std::max(1.0, s.preDelay * kSampleRate)), 0.0f);
    }
    float Process(float x) {
        const float in = delay_[pos_];
        delay_[pos_] = lowCut_.Process(x);
        pos_ = (pos_ + 1) % delay_.size();
        float y = 0;
        for (Comb& c : combs_) y += c.Process(in * 0.015f);
        for (AllPass& a : passes_) y = a.Process(y);
        return y;
    }

private:
    Biquad lowCut_;
    std::vector<Comb> combs_;
    std::vector<AllPass> passes_;
    std::vector<float> delay_;
    size_t pos_ = 0;
};

}  // namespace

void AddReverb(const Wave& send, Wave& out, const ReverbSettings& settings, float wet, bool loop) {
    for (int c = 0; c < out.Channels(); ++c) {
        Tank tank(settings, c * 23);
        // When send has fewer channels than out, its last one feeds the remaining channels.
        const int sc = std::min(c, send.Channels() - 1);
        if (loop)
            for (int64_t i = 0; i < send.Frames(); ++i) tank.Process(send.At(i, sc));
        for (int64_t i = 0; i < out.Frames(); ++i) out.At(i, c) += wet * tank.Process(send.At(i, sc));
    }
}

}  // namespace tvgen
