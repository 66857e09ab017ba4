#pragma once
#include <cstdint>

namespace tv {

/// Frame clock. The engine writes it once per frame; game code reads it.
/// Inside FixedUpdate, deltaTime reads as fixedDeltaTime.
struct Time {
    float deltaTime = 0;          ///< scaled frame time (seconds)
    float unscaledDeltaTime = 0;  ///< real frame time after clamping
    float timeScale = 1;          ///< 0 freezes scaled time; 1 is normal speed
    float fixedDeltaTime = 0.02f; ///< length of one physics step in scaled seconds
    float maximumDeltaTime = 0.1f;///< a longer real frame is clamped to this
    double time = 0;              ///< scaled seconds since start
    double unscaledTime = 0;      ///< real seconds since start (clamped frames)
    double fixedTime = 0;         ///< scaled time of the last fixed step
    uint64_t frameCount = 0;      ///< frames begun so far
    int targetFrameRate = 60;     ///< what the window loop paces to (-1: as fast as possible)
    bool inFixedTimeStep = false;
};

}  // namespace tv
