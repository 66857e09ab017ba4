#pragma once
#include <string>

#include "scenes/kit/UiKit.h"

namespace tv {

class Animator;
class BigPanelsAnims;
class CanvasGroup;

/// How a pop-up moves (from the theme's motion unless a layout says otherwise).
struct UiPopupMotion {
    float openSeconds = 0.32f;
    float closeSeconds = 0.22f;
    float startScale = 0.86f;
    float overshoot = 1.03f;
    float drop = 140;  ///< canvas units the card rises by while it opens
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiPopupMotion, openSeconds, closeSeconds, startScale,
                                                overshoot, drop)

/// A pop-up panel that opens and closes through BigPanelsAnims: a dimming cover over
/// the screen (or none) and a card that rises, grows and fades in. The root starts
/// hidden; it is the object the panel's own behaviour goes on.
struct UiPopup {
    RectTransform* root = nullptr;
    UiCard card;
    Animator* animator = nullptr;
    CanvasGroup* group = nullptr;
    BigPanelsAnims* anims = nullptr;
};

/// The theme's panel timings as a pop-up's motion.
UiPopupMotion PopupMotionOf(const UiTheme& theme);

/// Builds the pop-up under `parent`. With `cover` false the screen behind stays
/// visible and touchable around the card.
UiPopup MakePopup(UiKit& kit, Transform* parent, const std::string& name, const UiRect& cardRect,
                  const UiCardStyle& style, const UiPopupMotion& motion, bool cover = true);

}  // namespace tv
