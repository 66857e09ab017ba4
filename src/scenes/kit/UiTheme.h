#pragma once
#include <string>

#include "scenes/kit/UiTypes.h"

namespace tv {

class Engine;

/// The look every menu shares (assets/ui/theme.json): colours, type sizes, the card
/// and button styles, the soft shadow and the timings of presses, panels and counters.
struct UiTheme {
    struct Palette {
        Color background{0.05f, 0.06f, 0.11f, 1};
        Color overlay{0.02f, 0.03f, 0.07f, 0.72f};
        Color card{0.13f, 0.15f, 0.24f, 0.96f};
        Color cardRaised{0.18f, 0.21f, 0.33f, 1};
        Color accent{0.29f, 0.62f, 1, 1};
        Color accentWarm{1, 0.62f, 0.26f, 1};
        Color textMain{0.94f, 0.96f, 1, 1};
        Color textDim{0.62f, 0.67f, 0.8f, 1};
        Color gold{1, 0.8f, 0.28f, 1};
        Color shadow{0, 0, 0, 0.5f};
        Color locked{0.3f, 0.33f, 0.45f, 1};
        Color unlocked{0.38f, 0.86f, 1, 1};
    } palette;
    struct Fonts {
        int title = 120;
        int heading = 64;
        int body = 44;
        int caption = 34;
        int small = 28;
    } fonts;
    struct Shadow {
        Vec2 offset{0, -12};  ///< canvas units, y up
        float spread = 1;     ///< the blur's reach as a multiple of the art's own
    } shadow;
    struct Motion {
        float pressScale = 0.94f;
        float pressSeconds = 0.07f;
        float releaseSeconds = 0.16f;
        float panelOpenSeconds = 0.28f;
        float panelCloseSeconds = 0.2f;
        float panelStartScale = 0.86f;
        float countSeconds = 0.9f;
    } motion;
    /// The button styles: the main call to action, a warm one, the quieter one and the
    /// round icon-only one.
    struct Buttons {
        UiButtonStyle primary, warm, secondary, round;
    } buttons;

    /// The style of that name; "primary" for a name there is none of.
    const UiButtonStyle& Button(const std::string& name) const;

    /// The built-in look overlaid with assets/ui/theme.json.
    static UiTheme Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiTheme::Palette, background, overlay, card, cardRaised,
                                                accent, accentWarm, textMain, textDim, gold, shadow, locked,
                                                unlocked)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiTheme::Fonts, title, heading, body, caption, small)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiTheme::Shadow, offset, spread)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiTheme::Motion, pressScale, pressSeconds, releaseSeconds,
                                                panelOpenSeconds, panelCloseSeconds, panelStartScale,
                                                countSeconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiTheme::Buttons, primary, warm, secondary, round)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UiTheme, palette, fonts, shadow, motion, buttons)

}  // namespace tv
