#pragma once
#include "engine/ui/RawImage.h"

namespace tv {

/// An area's (or a plain image's) raw image inside a colouring view. It holds what the
/// area shows (texture, part of it, colour) and takes taps like any raw image, but the
/// view's PictureComposite draws it, together with every other part of the picture, from
/// a picture it keeps ready; so it draws nothing of its own.
class ColPicAreaImage : public RawImage {
public:
    void Populate(UiDraw&, const Canvas::Entry&) override {}
};

}  // namespace tv
