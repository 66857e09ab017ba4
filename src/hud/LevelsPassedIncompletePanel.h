#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class ColorIndicsPanel;
class ColorInGameManager;
class ColorNumberIndic;
class Colorizer;
class GameSceneManager;
class PanelAnimation;
class ScoreManager;
class ScrollShowLong;
class Text;
class UIStageIndic;

/// The result panel when every stage of the picture is passed but colours are still
/// missing: one row with every stage's colours (the newly collected fly to the counter,
/// the missing stay as empty rings), a button per stage that still has colours to
/// collect, and the bonus level. It is filled once.
class LevelsPassedIncompletePanel : public Behaviour {
public:
    Template stageButtonPrefab;
    Ref<GameObject> stageButtonsPanel;
    /// Gives a stage button made from the template its colours, stage and name and its
    /// scale (the level path's StageButton: SetMyIndics, then SetMyOriginalScale).
    std::function<void(GameObject* button, const std::vector<ColorIndex>& ciList, int stageIndex,
                       const std::string& levelName)>
        setUpStageButton;
    Template colorIndicPrefab;
    Ref<GameObject> colorIndicsPanel;
    std::vector<Ref<GameObject>> dummyIndicators;
    Ref<ScrollShowLong> scrollShowLong;
    Ref<ColorIndicsPanel> colorIndicsPanelScr;
    Ref<ColorNumberIndic> colorNumbersIndic;
    /// The bonus level button's DisableVideoIcon.
    std::function<void()> bonusLevelButtonDisableVideoIcon;
    Ref<Text> currentScoreTxt, bestScoreTxt;
    std::shared_ptr<Colorizer> myColorizer;
    Ref<GameSceneManager> gameSceneManager;
    Ref<ScoreManager> scoreManager;
    Ref<ColorInGameManager> colorInGameManager;
    Ref<PanelAnimation> panelAnims;

    std::vector<ColorIndex> totalCiList;
    std::vector<Ref<UIStageIndic>> filledUIStageIndics;
    std::vector<Ref<GameObject>> filledColorIndics;
    int newlyCollectedsCount = 0;
    bool isSet = false;

    void SetMe(std::shared_ptr<Colorizer> colorizer);
    /// The stage buttons made by SetMe.
    const std::vector<Ref<GameObject>>& stageButtons() const { return stageButtons_; }

private:
    void FillRow(std::vector<ColorIndex>& stageList);
    std::vector<Ref<GameObject>> stageButtons_;
};

}  // namespace tv
