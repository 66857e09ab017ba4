/*
 * Hides the button's video icon on request, if one is set.
 */
#include "levels/BonusLevelButton.h"

#include "engine/core/GameObject.h"

namespace tv {

void BonusLevelButton::DisableVideoIcon() {
    if (GameObject* v = videoIcon.get()) v->SetActive(false);
}

}  // namespace tv
