#pragma once
#include <memory>

#include "engine/core/Scene.h"
#include "hud/GameColorIndics.h"
#include "scenes/ColorIndicatorTemplate.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class UiKit;

/// The stage and bonus-level buttons that the level's result panels place
/// (assets/ui/result_buttons.json).
struct ResultButtonsLayout {
    Vec2 stageButtonSize{300, 300};
    std::string stageStyle = "secondary";
    UiLabelDef stageLabel{{{0.5f, 1}, {-1, -1}, {0.5f, 1}, {0, -20}, {280, 70}}, {44, true}, ""};
    UiRect rows{{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, -30}, {280, 200}};
    float rowGap = 10;
    float indicatorGap = 10;
    ColorIndicatorStyle indicator{64, 40};
    int rowCount = 3;
    StageButtonLayout layout1{1.0f, 3}, layout2{0.8f, 4}, layout3{0.65f, 5};
    UiButtonDef bonusButton{
        {{0.5f, 0.5f}, {-1, -1}, {-1, -1}, {0, 0}, {480, 150}}, "Bonus level", "star", "warm", true};
    UiRect videoIcon{{1, 1}, {-1, -1}, {0.5f, 0.5f}, {-20, -20}, {72, 72}};

    static ResultButtonsLayout Load(const Engine& engine);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ResultButtonsLayout, stageButtonSize, stageStyle, stageLabel,
                                                rows, rowGap, indicatorGap, indicator, rowCount, layout1,
                                                layout2, layout3, bonusButton, videoIcon)

/// A StageButton: a card with the stage's name over up to three rows of the colours it
/// still misses, each indicator in its colour with its number.
Template MakeStageButtonTemplate(const std::shared_ptr<UiKit>& kit, const ResultButtonsLayout& layout,
                                 const ColorNumberStyle& numbers);
/// A BonusLevelButton with its video icon.
Template MakeBonusLevelButtonTemplate(const std::shared_ptr<UiKit>& kit, const ResultButtonsLayout& layout);

}  // namespace tv
