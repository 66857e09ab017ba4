#pragma once
// Small sound files made in memory, so the audio tests need no fixtures on disk.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tvtest {

/// A 16-bit mono WAV of a sine tone with short fades at both ends.
inline std::vector<uint8_t> SineWav(double seconds, double hz = 440.0, double amplitude = 0.5, int rate = 44100) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
    std::vector<uint8_t> out;
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(static_cast<uint16_t>(v & 0xFFFF));
        put16(static_cast<uint16_t>(v >> 16));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * 2));
    put16(2);
    put16(16);
    tag("data");
    put32(frames * 2);
    const double fade = 0.002 * rate;
    for (uint32_t i = 0; i < frames; ++i) {
        const double env = std::fmin(1.0, std::fmin(i / fade, (frames - 1 - i) / fade));
        const double v = amplitude * env * std::sin(2 * M_PI * hz * i / rate);
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
    }
    return out;
}

}  // namespace tvtest
