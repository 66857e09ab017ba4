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

/// Where the level's texts, colour rows and pause button sit and how they look
/// (assets/ui/game_scene.json). The level's panels have their own file.
struct GameHudLayout {
    UiLabelDef distance{{{0.5f, 1}, {-1, -1}, {-1, -1}, {0, -40}, {600, 110}}, {64, true}, ""};
    UiLabelDef score{{{0, 1}, {-1, -1}, {-1, -1}, {40, -40}, {360, 100}},
                      {56, true, {1, 1, 1, 1}, TextAnchor::MiddleLeft},
                      "0"};
    UiLabelDef stars{{{0, 1}, {-1, -1}, {-1, -1}, {40, -130}, {360, 70}},
                      {40, true, {1, 1, 1, 1}, TextAnchor::MiddleLeft},
                      "0"};
    UiLabelDef scoreTarget{{{0.5f, 1}, {-1, -1}, {-1, -1}, {0, -150}, {400, 90}}, {52, true}, ""};
    UiLabelDef time{{{0.5f, 1}, {-1, -1}, {-1, -1}, {0, -150}, {400, 90}}, {52, true}, ""};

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

    UiButtonDef pauseButton{
        {{1, 1}, {-1, -1}, {-1, -1}, {-30, -30}, {150, 150}}, "", "pause", "round", true};

    static GameHudLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameHudLayout::Rows, panel, rowSpacing, rowSize, spacing)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameHudLayout, distance, score, stars, scoreTarget, time,
                                                colorRow, countLayouts, indicsLayouts, indicator, bonusRows,
                                                bonusSlots, bonusScale, pauseButton)

/// The level's HUD as built; the level's builder wires it.
struct GameHud {
    HudText* distance = nullptr;
    HudText* score = nullptr;
    HudText* stars = nullptr;
    HudText* scoreTarget = nullptr;
    HudText* time = nullptr;
    GameColorIndics* colorRow = nullptr;
    Button* pauseButton = nullptr;
};

/// Builds the HUD under `root` with the kit: the texts, the colour row (and the bonus
/// level's fixed rows, registered with `colors`) and the pause button.
GameHud BuildGameHud(const std::shared_ptr<UiKit>& kit, Transform* root, const GameHudLayout& layout,
                     const ColorNumberStyle& numbers, ColorInGameManager& colors);

}  // namespace tv
