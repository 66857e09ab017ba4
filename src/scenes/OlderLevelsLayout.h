#pragma once
#include <string>

#include "scenes/ColorIndicatorTemplate.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class Engine;

/// The two older level pickers of the developer panel (assets/ui/older_levels.json): the
/// level grid ("LevelGrid": picture buttons, a stage panel each) and the level list
/// ("LevelList": picture buttons and a picture's detail view with its stages).
struct OlderLevelsLayout {
    /// Both: the way home, the title.
    UiButtonDef homeButton{{{0, 1}, {-1, -1}, {0, 1}, {44, -44}, {140, 140}}, "", "home", "round", true, 0};
    UiLabelDef gridTitle{
        {{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -114}, {660, 100}}, {62, true}, "Level grid"};
    UiLabelDef listTitle{
        {{0.5f, 1}, {-1, -1}, {0.5f, 0.5f}, {0, -114}, {660, 100}}, {62, true}, "Level list"};
    /// The number of unlocked pictures before the key is there (the key is then written as 1).
    int lastUnlockedLevel = 0;

    // The grid: cells from the top-left of the area under the title.
    UiRect gridArea{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -230}, {960, 1400}};
    int gridColumns = 3;
    Vec2 cellSize{300, 360};
    Vec2 cellGap{30, 30};
    UiCardStyle cellCard{{0.14f, 0.16f, 0.26f, 0.98f}, 40, true, {1, 1, 1, 0.06f}};
    UiRect cellPaper{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -24}, {252, 252}};
    float cellPaperRadius = 28;
    Color paperColor{0.97f, 0.96f, 0.93f, 1};
    Color lockedTint{0.42f, 0.45f, 0.56f, 1};
    float pictureInset = 14;
    UiLabelDef cellName{
        {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 16}, {280, 60}}, {36, true, {0.95f, 0.97f, 1, 1}}, ""};
    UiRect lockBadge{{1, 1}, {-1, -1}, {0.5f, 0.5f}, {-40, -40}, {70, 70}};
    Color lockBadgeColor{0.2f, 0.23f, 0.34f, 1};
    Color lockIcon{0.6f, 0.65f, 0.8f, 1};
    /// The stage panel: a card with a row per stage.
    /// Its height grows with the picture's stages: the top, a row each, then the close button.
    UiRect stageCard{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {860, 0}};
    float stageBottom = 230;
    UiCardStyle stageCardStyle{{0.12f, 0.14f, 0.24f, 0.99f}, 56, true, {1, 1, 1, 0.08f}};
    UiLabelDef stageTitle{
        {{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -44}, {760, 90}}, {56, true, {0.95f, 0.97f, 1, 1}}, ""};
    float stageTop = 170;
    Vec2 stageRow{760, 130};
    float stageGap = 20;
    UiCardStyle stageRowStyle{{0.2f, 0.23f, 0.36f, 1}, 36, false, {1, 1, 1, 0}};
    UiTextStyle stageLabel{44, true, {0.95f, 0.97f, 1, 1}, TextAnchor::MiddleLeft};
    float dotSize = 40;
    float dotGap = 10;
    Color darkPanel{0.02f, 0.03f, 0.07f, 0.72f};
    UiButtonDef stageClose{
        {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 50}, {420, 140}}, "Close", "close", "secondary", true, 0};

    // The list: two columns of picture buttons.
    UiRect listArea{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -230}, {960, 1400}};
    Vec2 listButton{460, 130};
    Vec2 listGap{40, 30};
    float listButtonRadius = 65;
    UiTextStyle listText{44, true, {1, 1, 1, 1}};
    Color activeBtnColor{0.27f, 0.64f, 1, 1};
    Color inactiveBtnColor{0.16f, 0.18f, 0.28f, 1};
    Color activeTextColor{1, 1, 1, 1};
    Color inactiveTextColor{0.5f, 0.55f, 0.68f, 1};
    Color activeOutlineColor{0.6f, 0.82f, 1, 1};
    Color inactiveOutlineColor{0.28f, 0.31f, 0.44f, 1};
    /// The detail view: the picture over its stages.
    UiRect detailCard{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {940, 1600}};
    UiCardStyle detailCardStyle{{0.12f, 0.14f, 0.24f, 0.99f}, 56, true, {1, 1, 1, 0.08f}};
    UiLabelDef detailTitle{
        {{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -40}, {800, 90}}, {56, true, {0.95f, 0.97f, 1, 1}}, ""};
    UiRect detailPicture{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -150}, {560, 560}};
    float detailStageTop = 740;
    Vec2 detailStageRow{840, 110};
    float detailStageGap = 14;
    UiTextStyle detailStageLabel{40, true, {0.95f, 0.97f, 1, 1}, TextAnchor::MiddleLeft};
    Color stageIndicInactiveColor{0.3f, 0.33f, 0.45f, 1};
    ColorIndicatorStyle indicator{60, 38};
    float detailColoursX = 260;  ///< where a stage's first colour sits in its row
    float indicatorGap = 12;
    int widgetsPerStage = 6;
    UiButtonDef detailClose{
        {{0.5f, 0}, {-1, -1}, {0.5f, 0}, {0, 44}, {420, 140}}, "Close", "close", "secondary", true, 0};

    static OlderLevelsLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    OlderLevelsLayout, homeButton, gridTitle, listTitle, lastUnlockedLevel, gridArea, gridColumns, cellSize,
    cellGap, cellCard, cellPaper, cellPaperRadius, paperColor, lockedTint, pictureInset, cellName, lockBadge,
    lockBadgeColor, lockIcon, stageCard, stageBottom, stageCardStyle, stageTitle, stageTop, stageRow,
    stageGap, stageRowStyle, stageLabel, dotSize, dotGap, darkPanel, stageClose, listArea, listButton,
    listGap, listButtonRadius, listText, activeBtnColor, inactiveBtnColor, activeTextColor, inactiveTextColor,
    activeOutlineColor, inactiveOutlineColor, detailCard, detailCardStyle, detailTitle, detailPicture,
    detailStageTop, detailStageRow, detailStageGap, detailStageLabel, stageIndicInactiveColor, indicator,
    detailColoursX, indicatorGap, widgetsPerStage, detailClose)

}  // namespace tv
