#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Button;
class Text;
class UIImage;

/// A picture button of the older level panel, tinted by colours all buttons share: the
/// active ones while unlocked (and clickable), the inactive ones while locked.
class UILevelButton : public Behaviour {
public:
    Ref<UIImage> myOutlineImg;
    Ref<Button> meAsButton;
    Ref<Text> myText;

    static Color activeBtnColor, inactiveBtnColor, inactiveTextColor, activeTextColor, activeOutlineColor,
        inactiveOutlineColor;
    static void SetActiveBtnColor(Color c) { activeBtnColor = c; }
    static void SetInactiveBtnColor(Color c) { inactiveBtnColor = c; }
    static void SetInactiveTextColor(Color c) { inactiveTextColor = c; }
    static void SetActiveTextColor(Color c) { activeTextColor = c; }
    static void SetActiveOutlineColor(Color c) { activeOutlineColor = c; }
    static void SetInactiveOutlineColor(Color c) { inactiveOutlineColor = c; }
    /// The shared colours back to their first values (the game's start does it).
    static void ResetColors();

    void SetLocked();
    void SetUnlocked();
    bool locked() const { return locked_; }

private:
    void Tint(Color button, Color text, Color outline);
    bool locked_ = false;
};

}  // namespace tv
