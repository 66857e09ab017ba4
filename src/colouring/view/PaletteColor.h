#pragma once
#include "colouring/view/ForPaletteColor.h"
#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace tv {

class Button;
class ColorPalette;
class Text;
class UIImage;
class UIPictureColorizer;

/// One swatch of the palette: a colour disc with the colour's number. Selected, it lifts
/// a little and shows its ring and glow in its colour; not collected, it is dark with
/// its number in its own colour and takes no click.
class PaletteColor : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<UIImage> myImage;
    Ref<Text> myText;
    Ref<UIImage> background;
    Ref<UIImage> layerRing;
    Ref<UIImage> copyOfmain;
    Ref<UIImage> black;
    Ref<Button> button;
    bool interactable = true;
    ForPaletteColor fpc;
    int myFPCIndex = 0;
    Ref<ColorPalette> myPallete;
    Ref<UIPictureColorizer> myUIPicturColorizer;
    /// Seconds a finger stays down for a long press; the scale of the selected swatch.
    float longPressSeconds = 0.5f;
    float selectedScale = 1.12f;

    void SetMyFPC(const ForPaletteColor& entry, int fpcIndex);
    void SetMyUIPicturColorizer(UIPictureColorizer* view);
    void Select();
    void SetSelectedLook(Color color);
    void SetDeselectedLook();
    void SetInactive();
    /// plain: the colour itself (a swatch not collected); otherwise the palette's rule.
    void SetTextColor(Color color, bool plain);
    void SetMyText(const std::string& text);
    void SetMyColor(Color color);
    void SetMyColorIndex(const ColorIndex& ci) { SetMyColor(ci.color); }
    bool IsInteractable() const { return interactable; }
    /// Hidden from the palette (its colour is finished).
    bool hidden() const { return hidden_; }
    void Hide();
    bool selected() const { return selected_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Update() override;

private:
    void Clicked();
    void Lift(float scale);
    bool hidden_ = false;
    bool selected_ = false;
    bool pressing_ = false;
    bool longFired_ = false;
    double pressedAt_ = 0;
    Vec2 pressedWhere_;
    Tween lift_;
};

}  // namespace tv
