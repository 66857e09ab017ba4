#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "hud/GameColorIndics.h"
#include "scenes/ColorIndicatorTemplate.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class Button;
class ColorInGameManager;
class HudText;
class UiKit;

/// Where the level's texts, colour rows, pause button and stand-in panels sit and how
/// they look (assets/ui/game_scene.json).
struct GameHudLayout {
    UiLabelSpec distance{{{0.5f, 1}, {-1, -1}, {-1, -1}, {0, -40}, {600, 110}}, {64, true}, ""};
    UiLabelSpec score{{{0, 1}, {-1, -1}, {-1, -1}, {40, -40}, {360, 100}},
                      {56, true, {1, 1, 1, 1}, TextAnchor::MiddleLeft},
                      "0"};
    UiLabelSpec stars{{{0, 1}, {-1, -1}, {-1, -1}, {40, -130}, {360, 70}},
                      {40, true, {1, 1, 1, 1}, TextAnchor::MiddleLeft},
                      "0"};
    UiLabelSpec scoreTarget{{{0.5f, 1}, {-1, -1}, {-1, -1}, {0, -150}, {400, 90}}, {52, true}, ""};
    UiLabelSpec time{{{0.5f, 1}, {-1, -1}, {-1, -1}, {0, -150}, {400, 90}}, {52, true}, ""};

    struct Rows {
        UiRect panel{{0.5f, 1}, {-1, -1}, {-1, -1}, {0, -250}, {900, 180}};
        float rowSpacing = 14;
        Vec2 rowSize{900, 76};
        float spacing = 16;
    } colorRow;
    std::vector<int> countLayouts{4, 6, 8, 10, 14};
    std::vector<StageButtonLayout> indicsLayouts{{1.0f, 4}, {1.0f, 6}, {0.9f, 8}, {0.9f, 5}, {0.8f, 7}};
    ColorIndicatorStyle indicator;
    Rows bonusRows{{{0.5f, 1}, {-1, -1}, {-1, -1}, {0, -240}, {900, 200}}, 8, {900, 56}, 10};
    int bonusSlots = 10;
    float bonusScale = 0.75f;

    UiButtonSpec pauseButton{
        {{1, 1}, {-1, -1}, {-1, -1}, {-30, -30}, {150, 150}}, "", "pause", "round", true};
    struct Panel {
        UiRect card{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {760, 900}};
        UiCardStyle style;
        UiLabelSpec title{{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -40}, {700, 140}}, {72, true}, ""};
    };
    Panel pausePanel, gameOverPanel, noVideoPanel;
    UiButtonSpec resumeButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -40}, {480, 140}}, "Resume", "play", "primary", true};
    UiLabelSpec pauseLevel, pauseObjective, pauseProgress, pauseColorProgress;
    UiButtonSpec replayButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 20}, {480, 140}}, "Replay", "", "primary", true};
    UiButtonSpec continueButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -150}, {480, 140}}, "Continue", "video", "warm", true};
    UiButtonSpec levelPathButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -320}, {480, 140}}, "Level path", "levels", "secondary", true};
    UiButtonSpec okButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -40}, {480, 140}}, "OK", "check", "primary", true};

    static GameHudLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameHudLayout::Rows, panel, rowSpacing, rowSize, spacing)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameHudLayout::Panel, card, style, title)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameHudLayout, distance, score, stars, scoreTarget, time,
                                                colorRow, countLayouts, indicsLayouts, indicator, bonusRows,
                                                bonusSlots, bonusScale, pauseButton, pausePanel,
                                                gameOverPanel, noVideoPanel, resumeButton, pauseLevel,
                                                pauseObjective, pauseProgress, pauseColorProgress,
                                                replayButton, continueButton, levelPathButton, okButton)

/// The level's HUD and its stand-in panels as built; the level's builder wires them.
struct GameHud {
    HudText* distance = nullptr;
    HudText* score = nullptr;
    HudText* stars = nullptr;
    HudText* scoreTarget = nullptr;
    HudText* time = nullptr;
    GameColorIndics* colorRow = nullptr;
    Button* pauseButton = nullptr;
    GameObject* pausePanel = nullptr;
    Button* resumeButton = nullptr;
    HudText* pauseLevel = nullptr;
    HudText* pauseObjective = nullptr;
    HudText* pauseProgress = nullptr;
    HudText* pauseColorProgress = nullptr;
    GameObject* gameOverPanel = nullptr;
    Button* replayButton = nullptr;
    Button* continueButton = nullptr;
    Button* levelPathButton = nullptr;
    GameObject* noVideoPanel = nullptr;
    Button* okButton = nullptr;
};

/// Builds the HUD under `root` with the kit: the texts, the colour row (and the bonus
/// level's fixed rows, registered with `colors`), the pause button and the pause,
/// finishing and no-video panels, all hidden that start hidden.
GameHud BuildGameHud(const std::shared_ptr<UiKit>& kit, Transform* root, const GameHudLayout& layout,
                     const ColorNumberStyle& numbers, ColorInGameManager& colors);

}  // namespace tv
