#pragma once
#include <array>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class UIStageIndic;

/// How a row of indicators is laid out for a given number of colours.
struct StageButtonLayout {
    float indicsWholeContScaleMult = 1;
    int maxIndicsInPnl = 5;
};

/// Builds the in-game colour row at the start of a level: one indicator per colour
/// still to collect, in rows of at most the chosen layout's maxIndicsInPnl.
class GameColorIndics : public Behaviour {
public:
    std::array<StageButtonLayout, 5> indicsLayouts{};  // indicsLayout1 .. indicsLayout5
    std::array<int, 5> countLayouts{4, 6, 8, 10, 14};  // countLayout1 .. countLayout5
    std::vector<Ref<GameObject>> stageIndPanels;       // the row objects, top first
    Ref<GameObject> stageIndPanelsParent;              // their parent, a vertical layout
    Template stageIndicPref;                           // makes one indicator under a row
    Ref<GameObject> dummyIndicsObj;                    // placeholder shown before set-up

    /// Indicators for the entries not yet collected; rows beyond the last get none.
    std::vector<Ref<UIStageIndic>> CreateColorIndics(const std::vector<ColorIndex>& ciList);
    /// The layout (0-based) whose capacity first holds `missing` colours; the last otherwise.
    int LayoutFor(int missing) const;
};

}  // namespace tv
