#include "hud/UIStageIndic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

namespace tv {

Color UIStageIndic::colorInactive = kDefaultColorInactive;

void UIStageIndic::SetColor(Color c) {
    if (UIImage* i = myImage.get()) i->SetColor(c);
    if (UIImage* i = myInside.get()) i->SetColor(c);
}

void UIStageIndic::Fill() {
    filled = true;
    if (UIImage* i = myInside.get()) i->gameObject()->SetActive(true);
}

void UIStageIndic::Unfill() {
    filled = false;
    if (UIImage* i = myInside.get()) i->gameObject()->SetActive(false);
}

void UIStageIndic::SetNotPassed() {
    if (UIImage* i = myImage.get()) i->SetColor(colorInactive);
}

void UIStageIndic::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace tv
