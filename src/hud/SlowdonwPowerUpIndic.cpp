/*
 * Switches the slowdown button between two looks: Activate swaps the arrows for a full ring,
 * SetFill drains that ring, and Finish swaps them back.
 */
#include "hud/SlowdonwPowerUpIndic.h"

#include <algorithm>

#include "engine/ui/UIImage.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

void SlowdonwPowerUpIndic::Activate(PauseAndTimeManager* manager) {
    pauseTimeManager = manager;
    active = true;
    fill = 1;
    if (GameObject* a = myArrows.get()) a->SetActive(false);
    if (UIImage* f = myFillImage.get()) {
        f->fillAmount = 1;
        f->gameObject()->SetActive(true);
    }
}

void SlowdonwPowerUpIndic::SetFill(float ratio) {
    // A ratio of 0.25 leaves 0.75 of the ring; ratios outside 0 to 1 end at an empty or a full
    // ring.
    fill = std::clamp(1 - ratio, 0.0f, 1.0f);
    if (UIImage* f = myFillImage.get()) f->fillAmount = fill;
}

void SlowdonwPowerUpIndic::Finish() {
    active = false;
    if (GameObject* a = myArrows.get()) a->SetActive(true);
    if (UIImage* f = myFillImage.get()) f->gameObject()->SetActive(false);
}

}  // namespace tv
