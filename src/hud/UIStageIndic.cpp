/*
 * Colours an indicator's ring, filling and number for one colour index. The colour and the filled
 * flag together decide the number's ink, so SetColor, Fill and Unfill each end by working it out
 * again.
 */
#include "hud/UIStageIndic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv {

Color UIStageIndic::colorInactive = kDefaultColorInactive;

void UIStageIndic::SetColorIndex(const ColorIndex& ci) {
    myCIIndex = ci.index;
    if (Text* t = myNumber.get()) {
        // The number shown starts at 1, so index 4 reads "5"; a negative index clears the text.
        t->SetText(ci.index >= 0 ? std::to_string(ci.index + 1) : std::string());
        t->fontSize = numberStyle.indicatorFontSize;
    }
    SetColor(ci.color);
}

void UIStageIndic::SetColor(Color c) {
    color_ = c;
    if (UIImage* i = myImage.get()) i->SetColor(c);
    if (UIImage* i = myInside.get()) i->SetColor(c);
    UpdateNumberInk();
}

void UIStageIndic::Fill() {
    filled = true;
    if (UIImage* i = myInside.get()) i->gameObject()->SetActive(true);
    UpdateNumberInk();
}

void UIStageIndic::Unfill() {
    filled = false;
    if (UIImage* i = myInside.get()) i->gameObject()->SetActive(false);
    UpdateNumberInk();
}

void UIStageIndic::UpdateNumberInk() {
    Text* t = myNumber.get();
    if (!t) return;
    // Without a filling image the number has no colour behind it, so it keeps the light ink even
    // when filled is set.
    const bool onFill = filled && myInside;
    t->SetColor(onFill ? numberStyle.InkOn(color_) : numberStyle.lightInk);
}

void UIStageIndic::SetNotPassed() {
    // Leaves color_, the filling and the number alone; a later SetColor tints the ring again.
    if (UIImage* i = myImage.get()) i->SetColor(colorInactive);
}

void UIStageIndic::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace tv
