#include "colouring/ColorArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tv {

void ColorArea::Awake() {
    // Graphics not wired by the view builder are the ones on the area's own object.
    if (!myImage) myImage = GetComponent<UIImage>();
    if (!myRawImage) myRawImage = GetComponent<RawImage>();
    if (!mySpriteRenderer) mySpriteRenderer = GetComponent<SpriteRenderer>();
}

Color ColorArea::RelatedColor() const {
    switch (colorRelates) {
        case ColorFrom::Image:
            if (UIImage* i = myImage.get()) return i->color();
            break;
        case ColorFrom::SpriteRenderer:
            if (SpriteRenderer* s = mySpriteRenderer.get()) return s->color();
            break;
        case ColorFrom::RawImage:
            if (RawImage* r = myRawImage.get()) return r->color();
            break;
    }
    return Color::White();
}

Color ColorArea::AnyGraphicColor() const {
    if (SpriteRenderer* s = mySpriteRenderer.get()) return s->color();
    if (UIImage* i = myImage.get()) return i->color();
    if (RawImage* r = myRawImage.get()) return r->color();
    return Color::White();
}

void ColorArea::SetNumberText(const std::string& t) {
    if (Text* txt = myText.get()) txt->SetText(t);
}

void ColorArea::MyCADummyPressed() {
    if (interactionEnabled) OnTapped.Emit(*this);
}

}  // namespace tv
