/*
 * Turns a horizontal drag into a carousel step; a drag of exactly 5 pixels is still a tap.
 */
#include "services/AboutSwipe.h"

namespace tv {

int AboutSwipe::Step(float pos1, float pos2, int front, int count) {
    if (pos2 - pos1 > kThresholdPx && front > 0) return -1;
    if (pos1 - pos2 > kThresholdPx && front + 1 < count) return 1;
    return 0;
}

}  // namespace tv
