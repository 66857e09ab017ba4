#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace tv {

/// The game's one source of randomness, seedable so tests and replays repeat.
class Random {
public:
    explicit Random(uint64_t seed = 0x70A4E1ull) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }

    /// Uniform in [0, 1).
    float Value();
    /// Uniform float in [min, max] (order of the bounds does not matter).
    float Range(float min, float max);
    /// Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    /// A colour with hue, saturation and value drawn from the given ranges (0..1).
    Color ColorHSV(float hueMin = 0, float hueMax = 1, float satMin = 0, float satMax = 1, float valMin = 0,
                   float valMax = 1, float alphaMin = 1, float alphaMax = 1);

private:
    std::mt19937_64 engine_;
};

}  // namespace tv
