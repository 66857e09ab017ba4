#pragma once
#include <functional>
#include <string>

#include "colouring/ColorIndex.h"
#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class DummyCACollider;
class GameObject;
class HitTest;
class RawImage;
class SpriteRenderer;
class Text;
class UIImage;

/// One paintable area of a picture's colouring view: its data and what it does to its
/// own graphics (white, highlighted, painted, the number's colour). The colouring view
/// owns the paint rules: a tap that reaches an area raises `OnTapped`, and the view
/// answers with `ManualColor` when the paint is allowed.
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
    Ref<DummyCACollider> myDummyCollider;
    Ref<Text> myText;
    std::string mySpriteName;
    Ref<HitTest> myHitTest;
    Ref<GameObject> tutorialObj;

    /// The colour shown by the graphic of kind `colorRelates`, white when it has none.
    Color GetMyColor() const;
    /// The colour shown by the first graphic found: sprite renderer, image, raw image.
    Color GetColorOfMyImage() const;

    // Looks. The animated ones run over the colouring tuning's times.
    void ColorWhite(bool zeroAlpha = false);
    void ColorNormal(Color color);
    void ColorNormalWithNoArg();
    /// Fades to `colorMain` over the replay's piece time, then counts as shown in colour.
    void ColorNormalSlow();
    /// Fades the raw image to `color` over `time` (overrideTime) or the paint time.
    void ColorChangeAnim(Color color, bool overrideTime, float time, std::function<void()> onComplete = {});
    void MakeLookLikeUncolored();
    void TagColor(Color rendColor, Color textColor);
    void UntagColor(Color rendColor, Color textColor);
    /// Stops a running fade where it stands (true: jumps to its end).
    void StopColorAnim(bool complete = false);
    bool ColorAnimRunning() const { return anim_.IsActive(); }

    void EnableInteraction();
    void DisableInteraction();
    /// With a pixel hit test: it accepts taps and runs TryManualColor on a hit.
    void SetButtonEvent();

    /// Writes the number; makes the label ("myNumber", centred, 130 x 120, size 80) when missing.
    void SetText(const std::string& text);
    void DisableText();
    void ColorText(Color color);
    void MakeTextBlack();
    /// White on a dark colour (value below 0.3), black on the others.
    void SetContrastTextColor();

    /// A tap on the area: nothing when it is painted already, otherwise `OnTapped`.
    void TryManualColor();
    /// From the area's proxy in the collider field: the tap, when interaction is enabled.
    void MyCADummyPressed();
    /// Paints the area: white at once, then a fade to `ci`'s colour, the number in a
    /// contrasting colour, and it takes no more taps.
    void ManualColor(const ColorIndex& ci);

    /// Raised when a tap reaches the area while it accepts taps and is not painted.
    Event<ColorArea&> OnTapped;

protected:
    void Awake() override;

private:
    void SetGraphicColor(Color c);
    Tween anim_;
};

}  // namespace tv
