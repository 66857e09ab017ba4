#pragma once
#include <cstdint>
#include <vector>

#include "Wave.h"

namespace tvgen {

/// A second-order filter (the usual "cookbook" shapes), one channel, direct form I.
class Biquad {
public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    static Biquad BandPass(double hz, double q);
    /// Shelf above `hz` by `db` decibels (negative cuts).
    static Biquad HighShelf(double hz, double db);
    /// Shelf below `hz` by `db` decibels.
    static Biquad LowShelf(double hz, double db);

    float Process(float x);
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

private:
    static Biquad FromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Runs a filter over every channel of a wave. With `loop` the wave is treated as
/// repeating forever: the filter first runs through the whole wave once to reach the
/// state it would have at the loop point, so the start joins the end without a step.
void FilterWave(Wave& wave, const Biquad& prototype, bool loop);

/// A small plate-like reverb (parallel damped combs into series all-passes, with a
/// slightly different tuning per channel for width).
struct ReverbSettings {
    double room = 0.8;        ///< 0..1: length of the tail
    double damp = 0.5;        ///< 0..1: how fast the highs die in the tail
    double preDelay = 0.015;  ///< seconds before the tail starts
    double lowCut = 180;      ///< Hz: the tail keeps the bass dry and clear
};

/// Adds the reverb of `send` to `out`, times `wet`. With `loop` the tail of the end
/// rings on into the start (the reverb runs over the loop twice and keeps the second
/// run), otherwise what does not fit is cut. Both waves have the same shape.
void AddReverb(const Wave& send, Wave& out, const ReverbSettings& settings, float wet, bool loop);

}  // namespace tvgen
