#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/DataLoader.h"

namespace tv {

class Button;
class Dot;
class LineSpriteDrawer;
class SpriteLineDrawer;
class Text;

/// One small step of the tutorial scene's script: an operation, its delay, its argument.
struct TS {
    std::function<void(int)> StepMethod;
    float delay = 0;
    int actionTypeId = 0;
};

/// A box the hand draws: from `startPlace`, either to `endPlace` or `diagonal` units at
/// `angle` degrees.
struct BoxInfo {
    Vec2 startPlace, endPlace;
    bool endByAngle = false;
    float angle = 0;
    float diagonal = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BoxInfo, startPlace, endPlace, endByAngle, angle, diagonal)

/// The "Tutorial" scene: a scripted show of the box control in eight big steps. A hand
/// draws boxes, shows two that are too thin, catches the ball in a box and shows that the
/// ball must not be lost while the view climbs; between the scenes the player presses the
/// next button. At the end the level loads; the cancel button (for a player who has been
/// through it once) goes back where the player came from.
class Tutorial : public Behaviour {
public:
    static constexpr int kBigSteps = 8;

    Ref<SpriteLineDrawer> boxDrawer;
    Ref<Dot> dot;
    Ref<GameObject> finger;
    Ref<GameObject> fingersPosForBox;
    std::vector<BoxInfo> tutorialBoxInfos;                                 // boxes 1 to 4
    std::optional<BoxInfo> boxInfoForDot, boxInfoForDot2, boxInfoForDot3;  // boxes 5, 6, 7
    Vec2 placeForDot1, dotHidePlace;
    Ref<Button> nextBtn;
    Ref<GameObject> darkenerPnl;
    Ref<GameObject> okBoxPnl, tooThinBoxPnl, catchDotPnl, dontLoseDotPnl, readyToPlayPnl, tutorialInTextGO,
        headerGO, tutorialCancelButtonGO;
    Ref<Text> stepDisplayerTxt;
    int totalStepsNumber = 7;
    std::vector<std::vector<TS>> bigSteps;  // big steps 0 to 7
    int currentBigStepInd = 0;
    int smallTutorialStep = -1;
    Vec3 startForBox, endForBox;
    bool camIsMoving = false;
    float camSpeed = 1;
    Vec3 camInitialPos;
    int reflectionsForMiniStep = -1;
    int reflectionsMadeInMiniStep = 0;
    int boxesDrawnInBigStep = 0;
    /// Seconds the hand takes to draw a box.
    float drawSeconds = 1.3f;
    /// The ball's speed while it is shown.
    float dotSpeed = 2;

    void NextButtonClicked(int id);
    void CancelTutorial();
    void DotReflected(LineSpriteDrawer* drawer);

    // Step operations.
    void Show(const Ref<GameObject>& object, bool on);
    void DrawFingerManual(int box);
    void MakeGhostOfOld(int);
    void DisableBox(int);
    void DisableBoxColliders(int);
    void PutDotOn(int);
    void GiveDotSpeed(int);
    void HideDot(int);
    void SetReflectionsToNextAct(int n);
    void StartMovingCamera(int);
    void StopMovingCamera(int);
    void PutCamOnInitial(int);
    void ActivateNextButton(int);
    void DoNothing(int) {}
    void FinishBigStep(int);

    /// "2 of 7": the big step (at most totalStepsNumber) of totalStepsNumber.
    std::string CounterText() const;
    bool finished() const { return finished_; }
    bool waitingForNext() const { return waitingForNext_; }
    const BoxInfo* BoxDescription(int box) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BuildSteps();
    /// Runs the next small step after `delay` seconds.
    void Advance(float delay = 0);
    Routine AdvanceAfter(float delay);
    void NextBigStep();
    void Finish();
    void UpdateCounter();
    Routine WaitThenNext(float seconds);
    Connection reflected_;
    Tween drawTween_;
    int drawStep_ = -1;     // the small step a running box drawing belongs to
    int runningStep_ = -1;  // the small step whose operation runs now
    bool finished_ = false;
    bool waitingForNext_ = false;
};

}  // namespace tv
