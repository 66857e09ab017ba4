#pragma once
#include "engine/ui/Text.h"

namespace tv {

/// An area's number inside a colouring view. It holds the text, size and colour; the
/// view's PictureComposite draws it, rasterised at the picture's current zoom.
class ColPicNumber : public Text {
public:
    void Populate(UiDraw&, const Canvas::Entry&) override {}
};

}  // namespace tv
