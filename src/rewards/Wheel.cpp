/*
 * Derives the total turn and the whole-degree division angle at start; 10 divisions give 36.
 */
#include "rewards/Wheel.h"

namespace tv {

void Wheel::Start() {
    rotateTo = static_cast<float>(turns * 360);
    oneDivisionAngle = divisionsCount != 0 ? 360 / divisionsCount : 0;
}

void Wheel::SetSpinToInd(int) {}

}  // namespace tv
