#pragma once
#include <string>
#include <vector>

#include "scenes/kit/UiPopup.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class Engine;

/// A button of a panel: its object's name, what it does (the builders bind actions by
/// these words: "play", "resume", "replay", "levels", "next", "nextPicture", "colour",
/// "bonus", "freeContinue", "videoContinue", "ok", "share", "leaderboard", "watch",
/// "yes", "no") and its look.
struct PanelButton {
    std::string name;
    std::string action;
    UiButtonDef button;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PanelButton, name, action, button)

/// One numbered colour ring: the ring, its filling and the colour's number.
struct IndicatorLook {
    float size = 112;
    float insideScale = 0.74f;
    bool thinRing = false;
    UiTextStyle number{42, true};
    Color lightInk{0.94f, 0.96f, 1, 1};     ///< the number on the empty ring and on dark colours
    Color darkInk{0.08f, 0.09f, 0.14f, 1};  ///< on light colours
    Color plate{0.24f, 0.27f, 0.41f, 1};
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(IndicatorLook, size, insideScale, thinRing, number, lightInk,
                                                darkInk, plate)

/// A row of rings in a visible area that slides along when the row is longer.
struct ColourRowDef {
    UiRect rect;
    float spacing = 20;
    float padding = 8;
    float indicatorScale = 1;  ///< of the panels' indicator look
    float slideSeconds = 0.7f;
    float slideWait = 0.4f;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ColourRowDef, rect, spacing, padding, indicatorScale,
                                                slideSeconds, slideWait)

/// The counter of colours the player can paint with, where collected colours fly to.
struct CounterDef {
    UiRect rect;
    UiCardStyle style;
    std::string icon = "palette";
    UiRect iconRect;
    Color iconColor{1, 0.8f, 0.3f, 1};
    UiLabelDef number;
    UiLabelDef caption;
    std::string fullIcon = "check";
    Color fullColor{0.45f, 0.9f, 0.55f, 1};
    UiCardStyle fullStyle;
    UiLabelDef fullText;
    float popScale = 1.25f;
    float popSeconds = 0.25f;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CounterDef, rect, style, icon, iconRect, iconColor, number,
                                                caption, fullIcon, fullColor, fullStyle, fullText, popScale,
                                                popSeconds)

/// The score of the level and the best score, counted up when the panel comes in.
struct ScoresDef {
    UiRect rect;
    UiCardStyle style;
    UiLabelDef scoreCaption, score, bestCaption, best;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ScoresDef, rect, style, scoreCaption, score, bestCaption,
                                                best)

/// The objectives panel in one of its four uses (start, pause, game over, stage passed).
struct ObjectivesLayout {
    UiRect card;
    UiCardStyle cardStyle;
    UiLabelDef title;  ///< a fixed title; empty text for none
    UiLabelDef level;
    UiLabelDef bonusLevel;
    UiRect goalChip;
    UiCardStyle goalChipStyle;
    UiLabelDef goalCaption;
    UiLabelDef objective;
    UiLabelDef bonusObjective;
    UiLabelDef progressCaption;
    UiLabelDef progress;
    UiLabelDef coloursCaption;
    ColourRowDef row;
    UiRect bonusGrid;
    UiLabelDef bonusColourProgress;
    Vec2 bonusCell{90, 90};
    Vec2 bonusSpacing{10, 10};
    float bonusIndicatorScale = 0.78f;
    UiLabelDef colourProgress;
    bool hasCounter = false;
    CounterDef counter;
    bool hasScores = false;
    ScoresDef scores;
    /// The game-over panel's free continue count ("+2"), on the free continue button.
    UiRect freeContinueBadge;
    UiCardStyle freeContinueBadgeStyle;
    UiTextStyle freeContinueBadgeText;
    /// How far the other buttons move when no continue is offered.
    Vec2 regularShiftWithoutContinue{0, 0};
    std::vector<PanelButton> buttons;
    int colorShowMode = 1;  ///< 0: collected colours hidden, 1: shown filled
    bool dropCIs = false;
    bool hideDropped = false;
    bool hideOnRepeatedLoad = false;
    float sendInterval = 0.15f;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    ObjectivesLayout, card, cardStyle, title, level, bonusLevel, goalChip, goalChipStyle, goalCaption,
    objective, bonusObjective, progressCaption, progress, coloursCaption, row, bonusGrid, bonusColourProgress,
    bonusCell, bonusSpacing, bonusIndicatorScale, colourProgress, hasCounter, counter, hasScores, scores,
    freeContinueBadge, freeContinueBadgeStyle, freeContinueBadgeText, regularShiftWithoutContinue, buttons,
    colorShowMode, dropCIs, hideDropped, hideOnRepeatedLoad, sendInterval)

/// The panel of a picture whose stages are all passed and whose colours are all in.
struct CompleteLayout {
    UiRect card;
    UiCardStyle cardStyle;
    UiLabelDef title, subtitle;
    UiRect rows;  ///< the four rows of ten slots, stacked from the top
    float rowHeight = 96;
    float rowGap = 10;
    float slotSpacing = 8;
    float slotScale = 0.75f;
    CounterDef counter;
    ScoresDef scores;
    float attentionScale = 1.06f;
    float attentionSeconds = 0.9f;
    std::vector<PanelButton> buttons;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CompleteLayout, card, cardStyle, title, subtitle, rows,
                                                rowHeight, rowGap, slotSpacing, slotScale, counter, scores,
                                                attentionScale, attentionSeconds, buttons)

/// The panel of a picture whose stages are all passed while colours are still missing.
struct IncompleteLayout {
    UiRect card;
    UiCardStyle cardStyle;
    UiLabelDef title, subtitle;
    ColourRowDef row;
    CounterDef counter;
    UiLabelDef stagesCaption;
    UiRect stages;  ///< the stage buttons (the result panel's templates), shrunk to fit when many
    float stagesSpacing = 16;
    UiRect bonusButton;  ///< where the bonus level's button (its template) goes
    ScoresDef scores;
    std::vector<PanelButton> buttons;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(IncompleteLayout, card, cardStyle, title, subtitle, row,
                                                counter, stagesCaption, stages, stagesSpacing, bonusButton,
                                                scores, buttons)

/// The new-best-score panel.
struct BestScoreLayout {
    UiRect card;
    UiCardStyle cardStyle;
    UiRect glow;
    Color glowColor{1, 0.75f, 0.3f, 0.55f};
    UiRect trophy;
    Color trophyColor{1, 0.8f, 0.3f, 1};
    UiLabelDef title;
    UiLabelDef score;
    UiLabelDef previous;  ///< "{0}" is the old best
    float openSeconds = 0.35f;
    float closeSeconds = 0.22f;
    float countSeconds = 1.1f;
    std::vector<PanelButton> buttons;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BestScoreLayout, card, cardStyle, glow, glowColor, trophy,
                                                trophyColor, title, score, previous, openSeconds,
                                                closeSeconds, countSeconds, buttons)

/// A small message panel: an icon in a circle, a title, a line or two and its buttons.
struct DialogLayout {
    UiRect card;
    UiCardStyle cardStyle;
    UiRect iconCircle;
    Color iconCircleColor{0.19f, 0.22f, 0.35f, 1};
    std::string icon;
    Color iconColor{0.55f, 0.85f, 1, 1};
    UiLabelDef title;
    UiLabelDef text;
    std::vector<PanelButton> buttons;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DialogLayout, card, cardStyle, iconCircle, iconCircleColor,
                                                icon, iconColor, title, text, buttons)

/// A power-up button of the level: a round button, its icon and the count held on a badge.
struct PowerupButtonLook {
    UiButtonDef button;
    UiRect badge;
    UiCardStyle badgeStyle;
    UiTextStyle badgeText;
    UiRect ring;  ///< the slowdown's emptying ring
    Color ringColor{0.4f, 0.86f, 1, 1};
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PowerupButtonLook, button, badge, badgeStyle, badgeText, ring,
                                                ringColor)

struct PowerupsLayout {
    PowerupButtonLook health, slowdown, lines;
    Color linesLight{1, 1, 1, 1};
    Color linesDark{0.45f, 0.5f, 0.62f, 1};
    Color linesFilling{0.27f, 0.64f, 1, 1};
    /// The home menu's two buttons, laid out inside its power-up slot.
    PowerupButtonLook menuHealth, menuSlowdown;
    Color backdrop{0.02f, 0.03f, 0.07f, 0.72f};
    DialogLayout watchForHealth, watchForSlowdown, givenHealth, givenSlowdown;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PowerupsLayout, health, slowdown, lines, linesLight,
                                                linesDark, linesFilling, menuHealth, menuSlowdown, backdrop,
                                                watchForHealth, watchForSlowdown, givenHealth, givenSlowdown)

/// How a kind of notice differs from the news: its header line, its icon and their colours.
struct NoticeKindLook {
    std::string kind;  ///< LevelNotices::kSaved, kProblem...
    std::string header;
    std::string icon = "check";
    Color iconCircleColor{0.27f, 0.64f, 1, 1};
    Color iconColor{1, 1, 1, 1};
    Color headerColor{0.55f, 0.85f, 1, 1};
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NoticeKindLook, kind, header, icon, iconCircleColor,
                                                iconColor, headerColor)

/// A notice: a card that drops in, stays and fades away.
struct NoticeLayout {
    UiRect area;  ///< where notices appear
    UiRect card;
    UiCardStyle cardStyle;
    UiRect iconCircle;
    Color iconCircleColor{0.27f, 0.64f, 1, 1};
    std::string icon = "check";
    Color iconColor{1, 1, 1, 1};
    UiLabelDef header;
    UiLabelDef text;
    float inSeconds = 0.3f;
    float holdSeconds = 1.6f;
    float outSeconds = 0.4f;
    float drop = 60;
    /// The other kinds of notice, in this notice's shape and motion.
    std::vector<NoticeKindLook> kinds;
    /// This layout with `look`'s header and icon.
    NoticeLayout OfKind(const NoticeKindLook& look) const {
        NoticeLayout l = *this;
        l.header.text = look.header;
        l.header.style.color = look.headerColor;
        l.icon = look.icon;
        l.iconCircleColor = look.iconCircleColor;
        l.iconColor = look.iconColor;
        return l;
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NoticeLayout, area, card, cardStyle, iconCircle,
                                                iconCircleColor, icon, iconColor, header, text, inSeconds,
                                                holdSeconds, outSeconds, drop, kinds)

/// Every panel of a level (assets/ui/level_panels.json).
struct LevelPanelsLayout {
    UiPopupMotion motion;
    IndicatorLook indicator;
    ObjectivesLayout start, pause, gameOver, stagePassed;
    std::string passedWithAllColors = "Perfect!";
    std::string passedWithoutAllColrs = "Level passed";
    CompleteLayout complete;
    IncompleteLayout incomplete;
    BestScoreLayout bestScore;
    DialogLayout explanation, tutorialAsk, devSettingsOff;
    PowerupsLayout powerups;
    NoticeLayout notice;

    static LevelPanelsLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelPanelsLayout, motion, indicator, start, pause, gameOver,
                                                stagePassed, passedWithAllColors, passedWithoutAllColrs,
                                                complete, incomplete, bestScore, explanation, tutorialAsk,
                                                devSettingsOff, powerups, notice)

/// The app's own panels (assets/ui/app_panels.json): the rewarded video's notices and
/// the message box.
struct AppPanelsLayout {
    UiPopupMotion motion;
    DialogLayout noVideo, videoSkipped, messageBox, rate;
    static AppPanelsLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AppPanelsLayout, motion, noVideo, videoSkipped, messageBox,
                                                rate)

}  // namespace tv
