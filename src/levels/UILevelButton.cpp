/*
 * Switches a button between a locked and an unlocked look, and makes it clickable only while
 * unlocked. The colours are static, so one set serves all buttons, and Tint copies them into the
 * widgets when the state is set. Changing a shared colour therefore does not repaint a button
 * until SetLocked or SetUnlocked runs on it again.
 */
#include "levels/UILevelButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv {

Color UILevelButton::activeBtnColor = Color::White();
Color UILevelButton::inactiveBtnColor = Color::White();
Color UILevelButton::inactiveTextColor = Color::White();
Color UILevelButton::activeTextColor = Color::White();
Color UILevelButton::activeOutlineColor = Color::White();
Color UILevelButton::inactiveOutlineColor = Color::White();

void UILevelButton::ResetColors() {
    activeBtnColor = inactiveBtnColor = inactiveTextColor = activeTextColor = activeOutlineColor =
        inactiveOutlineColor = Color::White();
}

// Button face, label and outline are each optional; a missing one is skipped and the others are
// still tinted.
void UILevelButton::Tint(Color button, Color text, Color outline) {
    if (Button* b = meAsButton.get())
        if (Graphic* g = b->targetGraphic.get()) g->SetColor(button);
    if (Text* t = myText.get()) t->SetColor(text);
    if (UIImage* o = myOutlineImg.get()) o->SetColor(outline);
}

void UILevelButton::SetLocked() {
    locked_ = true;
    Tint(inactiveBtnColor, inactiveTextColor, inactiveOutlineColor);
    if (Button* b = meAsButton.get()) b->SetInteractable(false);
}

void UILevelButton::SetUnlocked() {
    locked_ = false;
    Tint(activeBtnColor, activeTextColor, activeOutlineColor);
    if (Button* b = meAsButton.get()) b->SetInteractable(true);
}

}  // namespace tv
