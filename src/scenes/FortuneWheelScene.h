#pragma once

namespace tv {

class Scene;

/// The "FortuneWheel" scene: the wheel with its prizes, the free spin and video spin
/// buttons, the countdown to the next timer spin, the odds list and the prize panel.
void BuildFortuneWheelScene(Scene& scene);

}  // namespace tv
