#pragma once
#include <filesystem>

#include "colouring/view/AutoplayColouring.h"
#include "engine/core/Math.h"
#include "engine/io/DataLoader.h"
#include "scenes/kit/UiPopup.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class Engine;

/// How the colouring scene looks and is laid out, on the 1080 x 1920 reference screen
/// (width matched): sizes and distances in canvas units, colours as [r, g, b, a], times in
/// seconds. Read from assets/ui/colorizer_scene.json.
struct ColorizerSceneLook {
    // The ground, the bar on top and the picture's frame between the bar and the palette.
    Color background{0.94f, 0.93f, 0.91f, 1};
    float topBarHeight = 170;
    float topButtonSize = 116;
    float topButtonInset = 36;
    float topIconSize = 56;
    Color buttonDisc{1, 1, 1, 1};
    Color buttonIcon{0.27f, 0.29f, 0.36f, 1};
    Color buttonShadow{0.18f, 0.15f, 0.1f, 0.16f};
    Color hintIconOff{0.27f, 0.29f, 0.36f, 0.3f};
    int titleSize = 52;
    Color titleColor{0.22f, 0.23f, 0.29f, 1};
    float paletteHeight = 290;
    Vec2 pictureBox{1040, 1300};
    float pictureShadowMargin = 26;
    Color pictureShadow{0.26f, 0.2f, 0.12f, 0.28f};
    Color paper{1, 1, 1, 1};

    // The palette: a bar along the bottom with a row of swatches.
    Color paletteBar{1, 1, 1, 1};
    Color paletteShadow{0.2f, 0.16f, 0.1f, 0.14f};
    float paletteShadowHeight = 28;
    float paletteCornerInset = 0;
    float swatchSize = 140;
    float swatchDisc = 0.88f;  ///< the disc's diameter as a share of the swatch
    float swatchGap = 26;
    float swatchPadding = 44;
    int swatchNumberSize = 50;
    float swatchRingScale = 1.22f;
    float swatchGlowScale = 1.5f;
    float swatchLift = 1.12f;
    Color swatchLocked{0.16f, 0.17f, 0.22f, 0.82f};
    Color swatchLockIcon{1, 1, 1, 0.55f};
    float longPressSeconds = 0.5f;

    // Areas: the highlight of the selected colour, the numbers, the flash of a hint.
    Color taggedArea{0.8f, 0.82f, 0.9f, 1};
    Color taggedText{0.17f, 0.19f, 0.28f, 1};
    Color normalText{0.58f, 0.59f, 0.64f, 1};
    Color flash{1.0f, 0.85f, 0.42f, 1};
    float tapShare = 0.1f;  ///< percent of the picture the collider field's tap circle covers
    float hintShare = 0.35f;
    float hintSeconds = 0.5f;
    float wheelStep = 1.18f;

    // Panels and notices.
    Color dim{0.08f, 0.08f, 0.12f, 0.55f};
    Color card{1, 1, 1, 1};
    Color cardText{0.22f, 0.23f, 0.29f, 1};
    Color cardSubtext{0.45f, 0.46f, 0.52f, 1};
    Color accent{0.35f, 0.45f, 0.98f, 1};
    Color accentText{1, 1, 1, 1};
    Color secondary{0.92f, 0.93f, 0.96f, 1};
    Color secondaryText{0.28f, 0.3f, 0.38f, 1};
    int panelTitleSize = 60;
    int panelTextSize = 38;
    int buttonTextSize = 40;
    Vec2 panelButton{300, 116};
    /// The panels' buttons and cards, in the UI kit's styles (the menus' theme is dark;
    /// this screen is light).
    struct Styles {
        UiButtonStyle primaryButton{{{0.35f, 0.45f, 0.98f, 1}, 58, true, {1, 1, 1, 0}},
                                    {40, true, {1, 1, 1, 1}, TextAnchor::MiddleCenter},
                                    {1, 1, 1, 1},
                                    56,
                                    16,
                                    {0.82f, 0.84f, 0.9f, 1},
                                    {0.6f, 0.6f, 0.65f, 0.6f}};
        UiButtonStyle secondaryButton{{{0.92f, 0.93f, 0.96f, 1}, 58, false, {1, 1, 1, 0}},
                                      {40, true, {0.28f, 0.3f, 0.38f, 1}, TextAnchor::MiddleCenter},
                                      {0.28f, 0.3f, 0.38f, 1},
                                      56,
                                      16,
                                      {0.85f, 0.86f, 0.9f, 1},
                                      {0.6f, 0.6f, 0.65f, 0.6f}};
        UiCardStyle cardStyle{{1, 1, 1, 1}, 48, true, {1, 1, 1, 0}};
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Styles, primaryButton, secondaryButton, cardStyle)
    } styles;
    float panelButtonGap = 28;
    Vec2 finishedCard{980, 1500};
    Vec2 finishedFrame{800, 1000};
    Vec2 noticeCard{900, 380};
    /// The sparkle that comes with the finished display.
    struct Sparkle {
        int count = 18;
        float size = 46;
        float seconds = 1.4f;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Sparkle, count, size, seconds)
    } sparkle;
    /// How the pop-ups open and close. The rate panel and the notices are the app's and
    /// the level's own (app_panels.json, level_panels.json).
    UiPopupMotion motion;

    /// The tutorial picture's hints (in the tutorials' highlight): choose a colour, paint
    /// it (its words under the dimmed top bar; "{0}" is the colour's number), done.
    struct Tutorial {
        std::string selectText = "Choose a colour";
        std::string paintText = "Tap the areas marked {0}";
        Vec2 paintPlate{900, 130};
        float paintPlateTop = 182;  ///< from the top of the screen, just under the bar
        std::string doneText = "Your first picture is painted!";
        std::string doneButton = "Play on";
        float doneDelay = 2.2f;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Tutorial, selectText, paintText, paintPlate,
                                                    paintPlateTop, doneText, doneButton, doneDelay)
    } tutorial;
    /// The unattended player's pace (--autoplay).
    AutoplayColouringValues autoplay;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(
        ColorizerSceneLook, background, topBarHeight, topButtonSize, topButtonInset, topIconSize, buttonDisc,
        buttonIcon, buttonShadow, hintIconOff, titleSize, titleColor, paletteHeight, pictureBox,
        pictureShadowMargin, pictureShadow, paper, paletteBar, paletteShadow, paletteShadowHeight,
        paletteCornerInset, swatchSize, swatchDisc, swatchGap, swatchPadding, swatchNumberSize,
        swatchRingScale, swatchGlowScale, swatchLift, swatchLocked, swatchLockIcon, longPressSeconds,
        taggedArea, taggedText, normalText, flash, tapShare, hintShare, hintSeconds, wheelStep, dim, card,
        styles, cardText, cardSubtext, accent, accentText, secondary, secondaryText, panelTitleSize,
        panelTextSize, buttonTextSize, panelButton, panelButtonGap, finishedCard, finishedFrame, noticeCard,
        sparkle, motion, tutorial, autoplay)

    /// Puts back the default of every value out of its range (each one reported).
    void Validate(DataLoader::Report& report);
    static ColorizerSceneLook Load(const std::filesystem::path& file);
    /// assets/ui/colorizer_scene.json of this engine's build, through the scenes' data loader.
    static ColorizerSceneLook Load(const Engine& engine);
    static std::filesystem::path DefaultFile(const std::filesystem::path& assetDir) {
        return assetDir / "ui" / "colorizer_scene.json";
    }
};

}  // namespace tv
