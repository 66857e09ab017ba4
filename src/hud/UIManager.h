#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class HudText;
class PauseAndTimeManager;
class PowerupsManager;
class Text;
class Videos;

/// The game scene's heads-up texts (score, distance, stars) and the small panels its
/// buttons open and close: the game-over canvas with its continue and regular groups,
/// the tutorial question, the colour explanation and the video offers. It also reloads
/// the level when developer settings were switched off during a pause.
class UIManager : public Behaviour {
public:
    static constexpr float kDevSettingsReloadSeconds = 1;

    Ref<HudText> scoreInGame;
    Ref<HudText> distanceTxt;
    Ref<HudText> starCountTxt;
    Ref<GameObject> gameOverPanel;
    Ref<Text> scoreInGameOver, scoreBestInGameOver;
    std::vector<Ref<GameObject>> gameOverContObjs, gameOverRegObjs;
    Ref<GameObject> tutorialAskPanel;
    Ref<PauseAndTimeManager> pauseManager;
    bool devSettingsBeforePause = false;
    Ref<GameObject> devSettingsOffedAlert;
    Ref<GameObject> pnlWatch4Life, pnlWatch4Time, pnlWatched4Life, pnlWatched4Time, vidWatchsParent;
    Ref<PowerupsManager> powerupsManager;
    Ref<GameObject> colorIndicsPanel, colorExplanation;
    Ref<Videos> videos;  // the app's when not set

    void DisplayScore(int score);
    /// With specialText false shows dist followed by " m."; otherwise text as it is.
    void DisplayDistance(int dist, bool specialText, const std::string& text);
    void UpdateStarCount(int count);
    void HideScoreCounter();
    void OpenGameOverCanvas(int score, int best);

    void OpenGameOverContObjs();
    void OpenGameOverRegObjs();
    void CancelContinueButton();
    void ContinueButton();
    void PlayAgainButton();
    void HomeButton();
    void GoToNextLevel() {}
    void ShowTutorialAskPanel();
    void TutorialAskDecisionMade(bool isOK);
    void OpenColorExplanation();
    void CloseColorExplanation();
    void ShowVid4LifePnl();
    void HideVid4LifePnl();
    void ShowVid4TimePnl();
    void HideVid4TimePnl();
    void ShowWatche4LifePnl();
    void HideWatched4LifePnl();
    void ShowWatched4TimePnl();
    void HideWatched4TimePnl();
    void ShowVidPanelsParent();
    void HideVidPanelsParent();
    void ResetGameScene();

    bool reloadPending() const { return reloadPending_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void PauseEntered();
    void PauseExited();
    Routine ReloadLater();
    Videos* TheVideos();
    Connection enter_, exit_;
    bool reloadPending_ = false;
};

}  // namespace tv
