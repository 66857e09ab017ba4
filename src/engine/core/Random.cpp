#include "engine/core/Random.h"

namespace tv {

float Random::Value() {
    // 24 random bits give every float step in [0, 1) the same chance.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine_);
}

Color Random::ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax,
                       float alphaMin, float alphaMax) {
    float h = Range(hueMin, hueMax);
    float s = Range(satMin, satMax);
    float v = Range(valMin, valMax);
    Color c = Color::FromHSV(h, mathf::Clamp01(s), mathf::Clamp01(v));
    c.a = Range(alphaMin, alphaMax);
    return c;
}

}  // namespace tv
