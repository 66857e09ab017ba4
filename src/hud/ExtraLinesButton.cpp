/*
 * Switches the toggle between its two looks, recording the current one in switchedOnLook, while
 * clickability is held separately in interactable; both flags are updated even when the image or
 * button references are empty.
 */
#include "hud/ExtraLinesButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace tv {

void ExtraLinesButton::SetActiveAppearance() {
    switchedOnLook = true;
    if (GameObject* f = fillingImage.get()) f->SetActive(true);
    if (UIImage* i = linesImg.get()) i->SetColor(lightColor);
}

void ExtraLinesButton::SetInactiveAppearance() {
    switchedOnLook = false;
    if (GameObject* f = fillingImage.get()) f->SetActive(false);
    if (UIImage* i = linesImg.get()) i->SetColor(darkColor);
}

void ExtraLinesButton::SetInteractable(bool on) {
    interactable = on;
    if (Button* b = myButton.get()) b->SetInteractable(on);
}

}  // namespace tv
