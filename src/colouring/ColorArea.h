#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class RawImage;
class SpriteRenderer;
class Text;
class UIImage;

/// One paintable area of a picture's colouring view. This holds the area's data;
/// the colouring view drives it.
class ColorArea : public Behaviour {
public:
    /// Which graphic carries the area's colour.
    enum class ColorFrom : int32_t { Image = 0, SpriteRenderer = 1, RawImage = 2 };

    int myId = 0;
    bool interactionEnabled = true;
    int colorInd = 0;
    Color colorMain = Color::White();
    bool manuallyColored = false;
    bool coloredInNormalColor = false;
    ColorFrom colorRelates = ColorFrom::Image;
    Ref<UIImage> myImage;
    Ref<RawImage> myRawImage;
    Ref<SpriteRenderer> mySpriteRenderer;
    Ref<Text> myText;
    std::string mySpriteName;

    /// The colour shown by the graphic of kind `colorRelates`, white when it has none.
    Color RelatedColor() const;
    /// The colour shown by the first graphic found: sprite renderer, image, raw image.
    Color AnyGraphicColor() const;
    void SetNumberText(const std::string& t);

    /// Raised when a tap reaches the area while it accepts taps; the colouring view
    /// listens and applies its paint rules.
    Event<ColorArea&> OnTapped;
    /// From the area's proxy in the collider field: the tap, when interaction is enabled.
    void MyCADummyPressed();

protected:
    void Awake() override;
};

}  // namespace tv
