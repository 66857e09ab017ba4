#pragma once
#include <memory>

#include "engine/core/Scene.h"
#include "hud/ColorNumberStyle.h"
#include "hud/GameColorIndics.h"
#include "scenes/kit/UiTypes.h"

namespace tv {

class UiKit;

/// The size of a colour indicator: its ring and the filling inside it.
struct ColorIndicatorStyle {
    float size = 70;
    float inside = 44;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ColorIndicatorStyle, size, inside)

// How rows of indicators are laid out, as data files give it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StageButtonLayout, indicsWholeContScaleMult, maxIndicsInPnl)

/// The colour indicator (UIStageIndic) as every panel and row shows it: a ring in the
/// colour, a filling once it is collected, and the colour's number in the middle.
Template MakeColorIndicatorTemplate(const std::shared_ptr<UiKit>& kit, const ColorIndicatorStyle& style,
                                    const ColorNumberStyle& numbers);

}  // namespace tv
