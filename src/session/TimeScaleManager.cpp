/*
 * Applies wishedTimeScale to the engine's time, either on request or, with setOnStart, after five
 * frames.
 */
#include "session/TimeScaleManager.h"

#include "engine/core/Engine.h"

namespace tv {

void TimeScaleManager::SetTimeScale() { engine().time().timeScale = wishedTimeScale; }

void TimeScaleManager::Start() {
    if (setOnStart) StartRoutine(SetAfterFrames());
}

Routine TimeScaleManager::SetAfterFrames() {
    // Counting frames keeps this delay independent of the time scale.
    for (int i = 0; i < 5; ++i) co_await NextFrame{};
    SetTimeScale();
}

}  // namespace tv
