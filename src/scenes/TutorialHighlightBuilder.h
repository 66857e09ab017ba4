#pragma once
#include <string>

#include "engine/core/Math.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class Transform;
class TutorialUIHighlight;
class UiKit;

/// How the tutorials' highlight looks (assets/ui/tutorial_highlight.json): the dark
/// cover, the light behind the lifted control, the message plate and its text, the hand.
struct TutorialHighlightLook {
    Color dim{0.01f, 0.02f, 0.06f, 0.78f};
    Color spot{0.55f, 0.8f, 1, 0.55f};
    Vec2 plateSize{940, 190};
    UiCardStyle plate{{0.98f, 0.97f, 0.93f, 1}, 48, true, {1, 1, 1, 0}};
    UiTextStyle label{58, true, {0.08f, 0.1f, 0.2f, 1}, TextAnchor::MiddleCenter};
    float labelPadding = 40;
    Vec2 handSize{170, 170};
    float fadeSeconds = 0.25f;
    float delayForHighButtonAnim = 0.6f;
    float spotScale = 1.7f;
    float labelGap = 70;
    float handGap = 6;
    float handBob = 28;
    float handBobSeconds = 0.9f;
    std::string upgradeText = "Tap to get a spare life";
    /// The level path's hint after the first win.
    std::string firstWinText = "Your colours are in! Tap the picture to paint it";
    /// The gallery's hint at the first picture.
    std::string galleryText = "Your first picture is ready. Tap it to colour it!";

    static TutorialHighlightLook Load(const UiKit& kit);
};

/// The overlay over the whole canvas, hidden until a scene's hint activates it.
TutorialUIHighlight* BuildTutorialHighlight(UiKit& kit, Transform* canvas, const TutorialHighlightLook& look);

}  // namespace tv
