#pragma once
#include <memory>
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "session/ModeGame.h"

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
struct ColorizerStage;

/// The objectives panel of a level: at its start, in the pause menu, after a failed
/// level (game over) and after a passed stage. It shows the level, what the stage asks
/// for, the progress, the stage's colours as numbered rings, and, on the result panels,
/// flies the newly collected colours to the counter of paintable colours.
class ObjectivesPanel2 : public Behaviour {
public:
    enum class ColorShowMode { ActivesHide = 0, ActivesFill = 1 };
    enum class ObjectiveShowMode { Total = 0, OutOfTotal = 1 };

    std::shared_ptr<Colorizer> colorizer;
    int colorizerStageIndex = 0;
    std::vector<Ref<GameObject>> activateInSimple, activateInBonus;
    std::vector<Ref<GameObject>> allCollectedTurnOffs;
    Ref<Text> levelIndicTextS, levelIndicTextB, objectiveTextS, objectiveTextB;
    Ref<Text> progressionTextS, progressionTextB, colorProgressionS, colorProgressionB;
    Ref<GameObject> colorIndicsSimple, colorIndicsBonus;
    Ref<GameObject> currentColorIndics;
    Ref<ColorIndicsPanel> colorIndicsPanel, colorIndicsBonusPanel;
    Ref<ColorIndicsPanel> currentColorIndicsPanel;
    Template uiStageIndicPref;
    std::vector<Ref<UIStageIndic>> createdColorIndics;
    std::vector<Ref<GameObject>> dummyIndicsSimple, dummyIndicsBonus;
    int newCollectedsCount = 0;
    Ref<ScrollShowLong> scrollShowLong;
    ColorShowMode colorShowMode = ColorShowMode::ActivesFill;
    bool sendActiveColorIndics = false;
    Ref<ColorNumberIndic> colorNumberIndic;
    bool dropCIs = false;
    bool hideDropped = false;
    bool hideOnRepeatedLoad = false;
    Ref<Text> currentScoreTxt, bestScoreTxt;
    Ref<GameSceneManager> gameSceneManager;
    Ref<ScoreManager> scoreManager;
    Ref<ColorInGameManager> colorInGameManager;
    /// The panel's opening and closing (absent: it simply appears and goes).
    Ref<PanelAnimation> panelAnims;

    /// Fills and shows the panel.
    void SetThePanel(std::shared_ptr<Colorizer> picture, int stageIndex, std::vector<ColorIndex> ciList,
                     ModeGame gameMode);
    void SetProgressionSimple(const std::string& progression, const std::string& valueStr, bool done);
    void SetColorProgressionTxt(const std::vector<ColorIndex>& ciList);
    void SetShowMode(ColorShowMode showMode) { colorShowMode = showMode; }
    void SetSendColorIndics(bool isTrue) { sendActiveColorIndics = isTrue; }
    /// The row's slide to its start is over: the indicators may fly now.
    void IndicsScrollAnimFinished();
    /// Hides the panel through its closing, or at once.
    void ClosePanel();
    static std::string GetTargetString(const ColorizerStage& stage);

    bool inBonus() const { return inBonus_; }
    /// The indicators were sent to the counter by the last fill.
    bool indicatorsSent() const { return sent_; }

private:
    void SetColorIndics(std::vector<ColorIndex>& ciList);
    void SendIndicators();
    bool inBonus_ = false;
    bool sent_ = false;
    ModeGame mode_ = ModeGame::game;
};

}  // namespace tv
