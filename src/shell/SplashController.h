#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// The splash scene's only logic: 0.7 s after it starts, the frame rate goes to 60 and
/// "Home" is loaded directly (not through the loading scene, so the scene left is not
/// recorded).
class SplashController : public Behaviour {
public:
    static constexpr float kDelay = 0.7f;
    static constexpr int kFrameRate = 60;

protected:
    void Start() override;
};

}  // namespace tv
