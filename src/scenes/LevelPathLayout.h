#pragma once
#include <string>

#include "scenes/FortuneWheelLayout.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class Engine;

/// Everything a designer tunes on the level path (assets/ui/level_selection.json):
/// the path's geometry, its tints, the level buttons, the picture displays, the
/// sticks, the current-level indicator and the timings of their animations.
struct LevelPathLayout {
    // The screen.
    UiRect header{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 250}};
    UiCardStyle headerCard{{0.1f, 0.12f, 0.2f, 0.94f}, 0, true, {1, 1, 1, 0}};
    UiButtonDef homeButton{
        {{0, 0.5f}, {-1, -1}, {0, 0.5f}, {40, -20}, {140, 140}}, "", "home", "round", true};
    UiLabelDef title{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 10}, {700, 90}}, {64, true}, "Level path"};
    UiLabelDef progress{{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -62}, {700, 56}}, {36}, "Picture {0} of {1}"};
    UiRect scrollView{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -125}, {0, -250}};
    float contentTopPadding = 420;
    UiButtonDef galleryButton{
        {{1, 1}, {-1, -1}, {1, 0.5f}, {-200, -145}, {140, 140}}, "", "gallery", "round", true};
    UiButtonDef wheelButton{{{1, 0}, {-1, -1}, {1, 0}, {-200, 40}, {140, 140}}, "", "wheel", "round", true};
    /// Under the wheel button: the countdown to the next free spin, which opens the wheel panel.
    WheelCountdownLook wheelCountdown{{{1, 1}, {-1, -1}, {0.5f, 1}, {-110, -226}, {176, 56}}};
    UiButtonDef aboutButton{{{0, 0}, {-1, -1}, {0, 0}, {40, 40}, {140, 140}}, "", "info", "round", true};
    UiButtonDef googlePlayButton{
        {{1, 0}, {-1, -1}, {1, 0}, {-40, 40}, {140, 140}}, "", "trophy", "round", false};
    UiButtonDef gameCenterButton{
        {{1, 0}, {-1, -1}, {1, 0}, {-40, 40}, {140, 140}}, "", "trophy", "round", false};

    // The path.
    float tubeX = -170;
    float tubeWidth = 22;
    float vertDistBetweenLevels = 230;
    float paddingBottom = 300;
    float fadeHeight = 360;
    Color unlockedColor{0.27f, 0.64f, 1, 1};
    Color lockedColor{0.2f, 0.23f, 0.34f, 1};
    float percForCurButtonHeight = 0.38f;

    // A level button.
    float buttonSize = 150;
    Color buttonRim{1, 1, 1, 0.16f};
    UiTextStyle buttonLabel{50, true, {1, 1, 1, 1}, TextAnchor::MiddleCenter};
    Color lockedLabel{0.55f, 0.6f, 0.74f, 1};
    float lockIconSize = 38;
    Color lockIcon{0.55f, 0.6f, 0.74f, 1};

    // The current-level indicator and its animations (real seconds).
    float indicatorSize = 236;
    Color indicatorColor{1, 0.8f, 0.3f, 1};
    Color indicatorGlow{1, 0.72f, 0.25f, 0.55f};
    float indicatorPulse = 1.07f;
    float indicatorPulseSeconds = 1.3f;
    float actSeconds = 0.45f;
    float deactSeconds = 0.3f;

    // A picture display and its sticks.
    Vec2 posForGalPicture{370, 0};
    Vec2 posForStraightStick{-185, 0};
    Vec2 posForBendedStick{0, 170};
    float pictureSize = 300;
    float pictureRadius = 44;
    Color pictureCard{0.15f, 0.17f, 0.28f, 1};
    Color paperColor{0.97f, 0.96f, 0.93f, 1};
    Color lockedPaperColor{0.45f, 0.48f, 0.58f, 1};
    float imageInset = 22;
    Color unpaintedColor{0.72f, 0.76f, 0.88f, 1};
    UiTextStyle pictureName{40, true, {0.95f, 0.97f, 1, 1}, TextAnchor::MiddleCenter};
    float colourDotSize = 30;
    float colourDotGap = 8;
    int coloursShown = 8;
    float ringWidth = 10;
    float straightStickLength = 280;
    float stickWidth = 16;
    float stickFillSeconds = 0.8f;
    /// Where a picture's gift hangs on its bended stick (from the stick's middle), and on
    /// the display when there is no stick to hang it on.
    UiRect giftSlot{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {120, 120}};
    Vec2 giftWithoutStick{0, 190};

    UiLabelDef tutorialLabel{{{0.5f, 0.5f}, {-1, -1}, {1, 0.5f}, {-100, 0}, {300, 80}},
                              {40, true, {1, 0.8f, 0.3f, 1}, TextAnchor::MiddleRight},
                              "Start here"};

    static LevelPathLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    LevelPathLayout, header, headerCard, homeButton, title, progress, scrollView, contentTopPadding,
    galleryButton, wheelButton, wheelCountdown, aboutButton, googlePlayButton, gameCenterButton, tubeX,
    tubeWidth, vertDistBetweenLevels, paddingBottom, fadeHeight, unlockedColor, lockedColor,
    percForCurButtonHeight, buttonSize, buttonRim, buttonLabel, lockedLabel, lockIconSize, lockIcon,
    indicatorSize, indicatorColor, indicatorGlow, indicatorPulse, indicatorPulseSeconds, actSeconds,
    deactSeconds, posForGalPicture, posForStraightStick, posForBendedStick, pictureSize, pictureRadius,
    pictureCard, paperColor, lockedPaperColor, imageInset, unpaintedColor, pictureName, colourDotSize,
    colourDotGap, coloursShown, ringWidth, straightStickLength, stickWidth, stickFillSeconds, giftSlot,
    giftWithoutStick, tutorialLabel)

}  // namespace tv
