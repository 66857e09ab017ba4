/*
 * Plays a tutorial scene from a two-level script: big steps, each a list of small ones. Advance
 * starts a coroutine that waits, moves smallTutorialStep on and runs that entry; an entry then
 * calls Advance itself or leaves it to a later event, such as the next button, the finger reaching
 * the end of a box or a bounce of the dot. Since such events can overlap a waiting coroutine,
 * runningStep_ and drawStep_ record which entry a drawing belongs to. After the last big step
 * Finish stores the result and loads the game scene.
 */
#include "tutorial/Tutorial.h"

#include <algorithm>
#include <cmath>

#include "drawing/SpriteLineDrawer.h"
#include "drawing/SquareGhostManager.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/Dot.h"
#include "session/GlobalData.h"
#include "session/SceneNames.h"

namespace tv {

namespace {
constexpr float kBigStepPause = 1;  // seconds before a big step's first small step
}  // namespace

void Tutorial::OnEnable() {
    if (Dot* d = dot.get())
        reflected_ = d->SubscribeToOnReflected(this, [this](LineSpriteDrawer* l) { DotReflected(l); });
}

void Tutorial::OnDisable() {
    reflected_.Disconnect();
}

void Tutorial::Start() {
    // dot may have been assigned only after OnEnable ran; without this its bounces would go
    // unheard.
    if (!reflected_.Connected() && dot) OnEnable();
    if (SpriteLineDrawer* b = boxDrawer.get()) b->SetControlToOutsideScript();
    BuildSteps();
    if (Camera* cam = Camera::main(engine())) camInitialPos = cam->transform()->position();
    SettingsStore* s = engine().Get<SettingsStore>();
    Show(tutorialCancelButtonGO, s && s->GetInt(GlobalData::tutorialPassedOncePPS) == 1);
    Show(darkenerPnl, false);
    if (Button* b = nextBtn.get()) b->gameObject()->SetActive(false);
    currentBigStepInd = 0;
    // AdvanceAfter adds one before it reads the list, so -1 makes entry 0 the first.
    smallTutorialStep = -1;
    UpdateCounter();
    Advance();
}

void Tutorial::Update() {
    if (!camIsMoving) return;
    if (Camera* cam = Camera::main(engine()))
        cam->transform()->Translate({0, camSpeed * time().deltaTime, 0});
}

void Tutorial::BuildSteps() {
    using M = void (Tutorial::*)(int);
    auto op = [this](M m, float delay = 0, int id = 0) {
        return TS{[this, m](int v) { (this->*m)(v); }, delay, id};
    };
    // Takes the address of the member, so the object is looked up when the entry runs and not when
    // the list is built. The entry advances by itself.
    auto show = [this](Ref<GameObject>* o, bool on, float delay = 0) {
        return TS{[this, o, on](int) {
                      Show(*o, on);
                      Advance();
                  },
                  delay, 0};
    };
    auto next = [&](float delay = 0) { return op(&Tutorial::ActivateNextButton, delay); };
    auto box = [&](int n, float delay = 0) { return op(&Tutorial::DrawFingerManual, delay, n); };
    const TS finish = op(&Tutorial::FinishBigStep);
    const TS hideFinger = show(&finger, false);
    // Eight big steps, and kBigSteps has to match: a larger value would leave AdvanceAfter without
    // a list to run and never reach Finish, a smaller one would drop the last lists.
    bigSteps = {
        {show(&headerGO, false), show(&tutorialInTextGO, true), next(1), show(&tutorialInTextGO, false),
         finish},
        {show(&headerGO, true), box(1), hideFinger, show(&okBoxPnl, true, 0.5f), next(),
         show(&okBoxPnl, false), finish},
        {box(2), hideFinger, show(&okBoxPnl, true), next(), show(&okBoxPnl, false), finish},
        {box(3), hideFinger, op(&Tutorial::MakeGhostOfOld), show(&tooThinBoxPnl, true), next(),
         show(&tooThinBoxPnl, false), finish},
        {box(4), hideFinger, op(&Tutorial::MakeGhostOfOld), show(&tooThinBoxPnl, true), next(),
         show(&tooThinBoxPnl, false), finish},
        {show(&catchDotPnl, true), op(&Tutorial::PutDotOn, 0.2f),
         op(&Tutorial::SetReflectionsToNextAct, 0, -1), op(&Tutorial::GiveDotSpeed, 0.5f), box(5, 0.8f),
         hideFinger, next(3), show(&catchDotPnl, false), op(&Tutorial::DisableBox), op(&Tutorial::HideDot),
         finish},
        {show(&dontLoseDotPnl, true), op(&Tutorial::PutDotOn, 0.5f),
         op(&Tutorial::SetReflectionsToNextAct, 0, 1), op(&Tutorial::GiveDotSpeed, 0.5f),
         op(&Tutorial::StartMovingCamera), box(6, 0.8f), hideFinger, op(&Tutorial::DoNothing),
         op(&Tutorial::SetReflectionsToNextAct, 0, -1), op(&Tutorial::DisableBoxColliders), box(7),
         hideFinger, op(&Tutorial::StopMovingCamera), next(2), show(&dontLoseDotPnl, false),
         op(&Tutorial::HideDot), op(&Tutorial::DisableBox), finish},
        {show(&readyToPlayPnl, true, 0.5f), next(1), show(&readyToPlayPnl, false), finish},
    };
}

// --- advancing ---------------------------------------------------------------

void Tutorial::Advance(float delay) {
    if (finished_) return;
    StartRoutine(AdvanceAfter(delay));
}

Routine Tutorial::AdvanceAfter(float delay) {
    // The wait comes before the step is counted, so until it ends smallTutorialStep still names
    // the old entry.
    if (delay > 0) co_await WaitForSeconds(delay);
    if (currentBigStepInd < 0 || currentBigStepInd >= static_cast<int>(bigSteps.size())) co_return;
    const std::vector<TS>& current = bigSteps[static_cast<size_t>(currentBigStepInd)];
    ++smallTutorialStep;
    if (smallTutorialStep >= static_cast<int>(current.size())) {
        NextBigStep();
        co_return;
    }
    const int index = smallTutorialStep;
    const TS step = current[static_cast<size_t>(index)];
    if (step.delay > 0) co_await WaitForSeconds(step.delay);
    runningStep_ = index;  // a bounce may have moved the script on during the delay
    if (step.StepMethod) step.StepMethod(step.actionTypeId);
    reflectionsMadeInMiniStep = 0;
}

void Tutorial::FinishBigStep(int) {
    NextBigStep();
}

void Tutorial::NextBigStep() {
    boxesDrawnInBigStep = 0;
    reflectionsMadeInMiniStep = 0;
    currentBigStepInd += 1;
    if (currentBigStepInd >= kBigSteps) {
        Log::Info("tutorial completed or error with incorrect step index");
        Finish();
        UpdateCounter();
        return;
    }
    smallTutorialStep = -1;
    Advance(kBigStepPause);
    UpdateCounter();
}

// The opening step counts as 0 and the number stops at the total: with a total of 7, index 3 gives
// "3 of 7" and index 8 gives "7 of 7".
std::string Tutorial::CounterText() const {
    const int shown = std::min(currentBigStepInd, totalStepsNumber);
    return std::to_string(shown) + " of " + std::to_string(totalStepsNumber);
}

void Tutorial::UpdateCounter() {
    if (Text* t = stepDisplayerTxt.get()) t->SetText(CounterText());
}

// Acts once. The stored flag is what makes the cancel button appear the next time the scene
// starts; tutorialPassed is only set in memory here.
void Tutorial::Finish() {
    if (finished_) return;
    finished_ = true;
    if (SettingsStore* s = engine().Get<SettingsStore>();
        s && s->GetInt(GlobalData::tutorialPassedOncePPS) != 1)
        s->SetInt(GlobalData::tutorialPassedOncePPS, 1);
    GlobalData::tutorialPassed = true;
    engine().scenes().LoadScene(std::string(SceneNames::DotGameScene));
}

// Leaves the stored flag untouched, unlike Finish, and goes back to prevSceneName, or to Home when
// that is empty.
void Tutorial::CancelTutorial() {
    GlobalData::tutorialPassed = true;
    finished_ = true;
    const std::string back =
        GlobalData::prevSceneName.empty() ? std::string(SceneNames::Home) : GlobalData::prevSceneName;
    engine().scenes().LoadScene(back);
}

// The flag is cleared on the first press, so a double press advances one entry only.
void Tutorial::NextButtonClicked(int) {
    if (!waitingForNext_) return;
    waitingForNext_ = false;
    Show(darkenerPnl, false);
    if (Button* b = nextBtn.get()) b->gameObject()->SetActive(false);
    Advance();
}

// A value of -1 switches bounces off. Otherwise each bounce advances one entry, even while a
// delayed entry or a drawing is still under way.
void Tutorial::DotReflected(LineSpriteDrawer*) {
    if (reflectionsForMiniStep == -1) return;
    reflectionsMadeInMiniStep += 1;
    Advance();
}

// --- step operations ---------------------------------------------------------

void Tutorial::Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get()) g->SetActive(on);
}

// Boxes 1 to 4 sit in the vector at 0 to 3; 5 to 7 are the three optionals, so box 6 is
// boxInfoForDot2. The range test stands before single[box - 5], which would otherwise be read out
// of bounds.
const BoxInfo* Tutorial::BoxDescription(int box) const {
    if (box >= 1 && box <= 4 && box - 1 < static_cast<int>(tutorialBoxInfos.size()))
        return &tutorialBoxInfos[static_cast<size_t>(box - 1)];
    const std::optional<BoxInfo>* single[] = {&boxInfoForDot, &boxInfoForDot2, &boxInfoForDot3};
    if (box >= 5 && box <= 7 && single[box - 5]->has_value()) return &single[box - 5]->value();
    return nullptr;
}

void Tutorial::DrawFingerManual(int n) {
    const BoxInfo* info = BoxDescription(n);
    SpriteLineDrawer* drawer = boxDrawer.get();
    GameObject* hand = finger.get();
    if (!info || !drawer || !hand) {
        Log::Info("Draw info not found. It's null");
        return;
    }
    if (drawer->IsFromOutsideDrawn()) {
        // The box that stands goes as the new one begins.
        drawer->DisableAllLines();
        // startForBox and endForBox still hold the old box here; they are replaced further down,
        // so the ghost must be made first.
        drawer->AskMakeGhostFromOutside(startForBox.xy(), endForBox.xy());
        drawer->DisableColliders();
        drawer->SetDrawnOnSceneOutSide(false);
    }
    hand->transform()->SetPosition({info->startPlace.x, info->startPlace.y, hand->transform()->position().z});
    hand->SetActive(true);
    // The box is given by angle and diagonal or by a plain end point: 30 degrees with a diagonal
    // of 2 gives about (1.73, 1).
    const Vec2 offset =
        info->endByAngle
            ? Vec2{std::cos(info->angle * kDeg2Rad), std::sin(info->angle * kDeg2Rad)} * info->diagonal
            : info->endPlace - info->startPlace;
    GameObject* tip = fingersPosForBox ? fingersPosForBox.get() : hand;
    startForBox = tip->transform()->position();
    endForBox = startForBox + Vec3(offset, 0);
    // Uses runningStep_ and not smallTutorialStep: in the seventh list box 6 is entry 5 with a 0.8
    // s delay. A bounce in that time moves smallTutorialStep past 5, and storing the later number
    // could let the finished drawing advance the script once more; with 5 the test in arrived
    // fails.
    drawStep_ = runningStep_;
    const int bigStep = currentBigStepInd;
    Ref<Tutorial> self(this);
    Ref<GameObject> tipRef(tip);
    auto follow = [self, tipRef] {
        Tutorial* t = self.get();
        GameObject* f = tipRef.get();
        if (t && f && t->boxDrawer)
            t->boxDrawer->DrawFromOutside(t->startForBox.xy(), f->transform()->position().xy());
    };
    auto arrived = [self, bigStep, follow] {
        Tutorial* t = self.get();
        if (!t || !t->boxDrawer) return;
        // Draws once more so that the box ends where the finger stopped, whatever the last tween
        // update drew.
        follow();
        t->boxDrawer->SetDrawnOnSceneOutSide(true);
        t->boxesDrawnInBigStep += 1;
        // A bounce may have moved the script on meanwhile; then the drawing leaves it be.
        if (t->currentBigStepInd == bigStep && t->smallTutorialStep == t->drawStep_) t->Advance();
    };
    const Vec3 to = hand->transform()->position() + Vec3(offset, 0);
    if (TweenManager* tm = engine().Get<TweenManager>()) {
        drawTween_ = tm->Move(hand->transform(), to, drawSeconds);
        drawTween_.SetEase(Ease::InOutSine).OnUpdate(follow).OnComplete(arrived);
    } else {
        hand->transform()->SetPosition(to);
        arrived();
    }
}

void Tutorial::MakeGhostOfOld(int) {
    float wait = 0;
    if (SpriteLineDrawer* d = boxDrawer.get()) {
        d->DisableAllLines();
        d->AskMakeGhostFromOutside(startForBox.xy(), endForBox.xy());
        d->DisableColliders();
        d->SetDrawnOnSceneOutSide(false);
    }
    if (SquareGhostManager* g = SquareGhostManager::Instance.get()) wait = g->commonTimeToFade;
    // The next entry is held back for the ghost's fade time; with no ghost manager wait stays 0.
    Advance(wait);
}

void Tutorial::DisableBox(int) {
    if (SpriteLineDrawer* d = boxDrawer.get()) {
        d->DisableAllLines();
        d->DisableColliders();
        d->SetDrawnOnSceneOutSide(false);
    }
    Advance();
}

// Leaves the lines on screen, unlike DisableBox, which also clears them and the drawn mark.
void Tutorial::DisableBoxColliders(int) {
    if (SpriteLineDrawer* d = boxDrawer.get()) d->DisableColliders();
    Advance();
}

void Tutorial::PutDotOn(int) {
    if (Dot* d = dot.get()) {
        d->DisableRenderers();
        d->transform()->SetPosition({placeForDot1.x, placeForDot1.y, 0});
        d->EnableRenderers();
    }
    Advance();
}

void Tutorial::GiveDotSpeed(int) {
    if (Dot* d = dot.get()) d->GiveVelocity(dotSpeed);
    Advance();
}

// The dot is stopped as well as hidden, so it does not drift from dotHidePlace before PutDotOn
// brings it back.
void Tutorial::HideDot(int) {
    if (Dot* d = dot.get()) {
        d->DisableRenderers();
        d->GiveVelocity(0);
        d->RotateGloableAngle(120);
        d->transform()->SetPosition({dotHidePlace.x, dotHidePlace.y, 0});
    }
    Advance();
}

void Tutorial::SetReflectionsToNextAct(int n) {
    reflectionsForMiniStep = n;
    Advance();
}

// Update does the moving, so the camera keeps travelling through the following entries until
// StopMovingCamera.
void Tutorial::StartMovingCamera(int) {
    camIsMoving = true;
    Advance();
}

void Tutorial::StopMovingCamera(int) {
    camIsMoving = false;
    Advance();
}

void Tutorial::PutCamOnInitial(int) {
    if (Camera* cam = Camera::main(engine())) cam->transform()->SetPosition(camInitialPos);
    Advance();
}

// Ends without Advance; NextButtonClicked resumes the script, and it accepts a press only while
// waitingForNext_ is set.
void Tutorial::ActivateNextButton(int) {
    waitingForNext_ = true;
    Show(darkenerPnl, true);
    if (Button* b = nextBtn.get()) b->gameObject()->SetActive(true);
}

}  // namespace tv
