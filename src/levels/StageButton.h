#pragma once
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "hud/GameColorIndics.h"

namespace tv {

class GameObject;
class Text;
class UIStageIndic;

/// A button of the level result panel that restarts one stage of the current picture
/// and shows the colours still missing in it: up to three rows of indicators, laid out
/// by how many there are (fewer than 4, fewer than 9, more).
class StageButton : public Behaviour {
public:
    Ref<Text> myLevelNameTxt;
    Vec3 myOriginalScale{1, 1, 1};
    StageButtonLayout indicsLayout1{1.0f, 3}, indicsLayout2{0.85f, 4}, indicsLayout3{0.7f, 5};
    /// Rows that hold the indicators; the first is shown, the others start hidden.
    std::vector<Ref<GameObject>> stageIndPanels;
    Ref<GameObject> stageIndPanelsParent;
    Template stageIndicPref;
    Ref<GameObject> dummyIndicsObj;
    /// What a click does besides restarting the stage (the panel's own wiring, tests).
    std::function<void()> onStart;

    void SetMyIndics(const std::vector<ColorIndex>& ciList, int stageIndex, const std::string& lvlStringName);
    void CreateColorIndics(const std::vector<ColorIndex>& ciList);
    void SetMyOriginalScale();

    int stageIndex() const { return stageIndex_; }
    /// The indicators made by the last CreateColorIndics, in order.
    const std::vector<Ref<UIStageIndic>>& indicators() const { return made_; }
    /// Which layout (1..3) serves n missing colours.
    static int LayoutNumber(int missing) { return missing < 4 ? 1 : missing < 9 ? 2 : 3; }

private:
    void StartStage();
    int stageIndex_ = 0;
    std::vector<Ref<UIStageIndic>> made_;
};

}  // namespace tv
