#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Text;
class UIImage;

/// Previews the palette's number colour: every frame the text takes the colour the
/// palette would give a swatch of the image's colour.
class ColorTest : public Behaviour {
public:
    Ref<UIImage> myImage;
    Ref<Text> myText;
    Color colorMain;
    float h = 0, s = 0, v = 0;     // as used for the text
    float hM = 0, sM = 0, vM = 0;  // of the image's colour

protected:
    void Update() override;
};

}  // namespace tv
