#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "session/LevelTutorial.h"
#include "tutorial/LineSpaceCollider.h"
#include "tutorial/TutorialMeth.h"

namespace tv {

class Button;
class GameSceneManager;
class LineSpriteDrawer;
class PauseAndTimeManager;
class PowerupsManager;
class SettingsStore;
class TutorialMessage;
class TutorialTriggerZone;
class TutorialUIHighlight;

/// The guided first level: a fixed list of steps that freeze the game, show with the hand
/// where a line goes, wait for the player to trace it along its strip, let the ball use
/// it, and so on for six lines; zones on the field open the later steps; then a message
/// invites the player to play alone and normal play takes over. Each report (a strip
/// traced, a zone or a line's informer reached by the ball, a step that moves on by
/// itself) runs the next step. It also owns the keys of the other scenes' one-time hints
/// and the places of the tutorial level's colour pickups.
class NTutorial : public LevelTutorial {
public:
    static const std::string tutGoGalFromGameOverPPS;  // "goGalFromGamOv"
    static const std::string tutGalleryColor1PPS;      // "tutColor1Gallery"
    static const std::string tutPicColorizedPPS;       // "tutPicColorized"
    static const std::string tut1stWinLevelSelection;  // "win1LvlSel"

    std::vector<TutorialMeth> tutorialMethods;
    int currentTutMehthIndex = -1;
    std::vector<Ref<LineSpaceCollider>> lineDrawSpaces;
    int currentLineSpaceInd = 0;
    Ref<LineSpriteDrawer> lastActiveLineSpriteDrawer;
    std::vector<Vec3> CCListGenPlaces0_0;
    Ref<PauseAndTimeManager> pauseAndTimeManager;
    Ref<PowerupsManager> powerupsManager;
    Ref<GameSceneManager> gameSceneManager;
    Ref<TutorialUIHighlight> highlightUIPanel;
    Ref<TutorialMessage> drawLineMessage, goodJobMessage1, obstacleMessage1;
    /// The invitation to play alone: its panel, the button that closes it and its text.
    Ref<GameObject> playYourseflMessage;
    Ref<Button> playYourselfButton;
    std::string playYourselfText = "Now draw your own lines!";
    Ref<TutorialTriggerZone> triggerZoneX2, triggerZoneX4, triggerZoneX5;
    int smallTutorialStep = 0;
    /// Hands the power-ups panel its special counts (extra health upgrades, slowdowns);
    /// empty while the level has no power-ups panel.
    std::function<void(int upgrades, int slowdowns)> setSpecialResourceVals;

    void Begin() override;
    void IncrementTutorialMeth(int actionTypeId) override;
    TutorialPrompt CurrentPrompt() const override;

    /// The places of the colour pickups: the tutorial level's for picture 0 (or lower)
    /// stage 0, none for any other level.
    std::optional<std::vector<Vec2>> GetListOfCCPlace(int colorizerIndex, int colorizerStage) const;
    void SetLastLineSpriteDrawer(LineSpriteDrawer* drawer);
    void SetGhostLastLineSpriteDrawer();
    /// Sets "goGalFromGamOv" back to 0.
    static void ResetTutorial(SettingsStore& store);
    /// Whether the one-time hint under `key` has been shown; and marking it shown.
    static bool HintShown(const SettingsStore& store, const std::string& key);
    static void MarkHintShown(SettingsStore& store, const std::string& key);

    // Step operations.
    void FreezeTime(int);
    void UnfreezeTime(int);
    void ActivateLine(int);
    void ReactivateLine(int);
    void SwichTriggerZoneX2(int);
    void SwichTriggerZoneX4(int);
    void SwichTriggerZoneX5(int);
    void ActivatePlayYourselfMessage(int);
    void ActivateNormalMode(int);
    // For buttons and strips of the scene.
    void ActivateDrawLineMessage(int);
    void TurnOffDrawLineMessage(int);
    void ActivateGoodJobMessage1(int);
    void TurnOffGoodJobMessage(int);
    void ActivateObstacleMessage(int);
    void TurnOffObstacleMessage(int);
    void TurnOffPlayYourselfMessage(int);
    void ActivateHighlightUIPanel(int id);
    void GiveHealthPowerup(int);
    void FinishLineTurn(int);

    /// A strip's message shown while it waits for its line, hidden once it is traced
    /// (neither moves the tutorial on).
    void ShowStripMessage(LineSpaceCollider::Message m);
    void HideStripMessage(LineSpaceCollider::Message m);

    bool begun() const { return begun_; }
    bool finished() const { return finished_; }
    LineSpaceCollider* CurrentStrip() const;

protected:
    void Start() override;

private:
    Routine RunAfter(TutorialMeth step);
    void Run(const TutorialMeth& step);
    TutorialMessage* MessageOf(LineSpaceCollider::Message m) const;
    void SwitchZone(const Ref<TutorialTriggerZone>& zone);
    bool begun_ = false;
    bool finished_ = false;
};

}  // namespace tv
