/*
 * Each frame derives the text's colour from the image's through NumberColors and keeps both as
 * HSV; without an image nothing changes.
 */
#include "colouring/view/ColorTest.h"

#include "colouring/NumberColors.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv {

void ColorTest::Update() {
    UIImage* img = myImage.get();
    if (!img) return;
    colorMain = img->color();
    Color::RGBToHSV(colorMain, hM, sM, vM);
    const Color text = NumberColors::Palette(colorMain);
    Color::RGBToHSV(text, h, s, v);
    if (Text* t = myText.get()) t->SetColor(text);
}

}  // namespace tv
