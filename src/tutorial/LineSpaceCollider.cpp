/*
 * Teaches and then checks one traced line. Activate prepares the strip and starts the hand's
 * demonstration, Reactivate opens it to input, and Update runs both the demonstration and the
 * pointer polling. TraceAt projects the finger onto the line and stretches the drawn line to that
 * point; both it and Release end in FullDraw, which completes the line and calls NTutorial for the
 * next step. NTutorial in turn calls Activate and Reactivate, so the calls can nest: Activate may
 * already have led to Reactivate by the time it returns.
 */
#include "tutorial/LineSpaceCollider.h"

#include <algorithm>
#include <limits>

#include "drawing/LineClone.h"
#include "drawing/LineSpriteDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "session/PauseAndTimeManager.h"
#include "tutorial/NTutorial.h"

namespace tv {

namespace {
constexpr float kStartWithin = 0.7f;  // a trace must start in the first 70 % of the line
constexpr float kBoxSlack = 0.02f;    // world units the bounding box is widened by

void Show(SpriteRenderer* sr, bool on) {
    if (sr) sr->gameObject()->SetActive(on);
}
}  // namespace

Vec2 LineSpaceCollider::Beginning() const {
    return lineClone ? lineClone->Beginning() : Vec2{};
}
Vec2 LineSpaceCollider::End() const {
    return lineClone ? lineClone->End() : Vec2{};
}

Vec2 LineSpaceCollider::HandPosition() const {
    GameObject* h = handPivot.get();
    return h ? h->transform()->position().xy() : Vec2{};
}

void LineSpaceCollider::OnEnable() {
    pauseEnter_ = PauseAndTimeManager::OnPauseEnter.Subscribe(this, [this] { animPaused = true; });
    pauseExit_ = PauseAndTimeManager::OnPauseExit.Subscribe(this, [this] { animPaused = false; });
    // A strip enabled in the middle of a pause has missed the enter event, so the current state is
    // read as well.
    animPaused = PauseAndTimeManager::paused;
}

void LineSpaceCollider::OnDisable() {
    pauseEnter_.Disconnect();
    pauseExit_.Disconnect();
}

// The ends may lie in either order: from (3, 1) to (1, 2) the box is x 1 to 3 and y 1 to 2.
// TraceAt tests against these stored values, so they must be counted again if the line moves.
void LineSpaceCollider::CountBox() {
    const Vec2 b = Beginning(), e = End();
    lcMinX = std::min(b.x, e.x);
    lcMaxX = std::max(b.x, e.x);
    lcMinY = std::min(b.y, e.y);
    lcMaxY = std::max(b.y, e.y);
}

void LineSpaceCollider::Activate() {
    gameObject()->SetActive(true);
    completed_ = false;
    if (LineSpriteDrawer* d = lineSpriteDrawer.get()) {
        d->SetListenDrawInput(false, false);
        d->gameObject()->SetActive(true);
    }
    if (LineClone* c = lineClone.get()) {
        c->CountProperties();
        Show(c->mySr.get(), false);
    }
    CountBox();
    Show(stripSprite.get(), false);
    Show(guideSprite.get(), true);
    StartDemo(0);
    if (NTutorial* t = nTutorial.get()) t->ShowStripMessage(message);
    DoSpecialOnHardAction();
    if (instantNextStep) {
        // Cleared first, or the end of the demonstration in Update could advance the tutorial a
        // second time.
        goNextStepAfterDemoDraw = false;
        if (NTutorial* t = nTutorial.get()) t->IncrementTutorialMeth(0);
    }
}

// Input counts from here on. completed_ is left alone, so a strip already traced needs Activate
// before FullDraw will act again.
void LineSpaceCollider::Reactivate() {
    StartDemo(0);
    listenInput = true;
    if (BoxCollider2D* c = colliderOfLine.get()) c->gameObject()->SetActive(true);
}

void LineSpaceCollider::Deactivate() {
    EndDemo();
    listenInput = false;
    gameObject()->SetActive(false);
}

void LineSpaceCollider::DoSpecialOnHardAction() {
    if (!specialOnHardAction) return;
    if (NTutorial* t = nTutorial.get()) t->ActivateGoodJobMessage1(0);
}

// --- the hand's demonstration ------------------------------------------------

void LineSpaceCollider::StartDemo(float p) {
    // Time and fraction are set together so that Update carries on from p: 0.5 of a 1.5 s
    // demonstration starts at 0.75 s.
    timeDrawPassed = p * timeToDraw;
    animPerc = std::clamp(p, 0.0f, 1.0f);
    demoAdvanced_ = false;
    if (GameObject* h = handPivot.get()) h->SetActive(true);
    if (LineSpriteDrawer* d = lineSpriteDrawerDemo.get()) d->gameObject()->SetActive(true);
    animHand = true;
    DemoStep();
}

void LineSpaceCollider::EndDemo() {
    animHand = false;
    if (GameObject* h = handPivot.get()) h->SetActive(false);
    if (LineSpriteDrawer* d = lineSpriteDrawerDemo.get()) d->gameObject()->SetActive(false);
}

void LineSpaceCollider::DemoStep() {
    const Vec2 b = Beginning(), e = End();
    const Vec2 at = b + (e - b) * std::clamp(animPerc, 0.0f, 1.0f);
    if (GameObject* h = handPivot.get())
        h->transform()->SetPosition({at.x, at.y, h->transform()->position().z});
    if (LineSpriteDrawer* d = lineSpriteDrawerDemo.get()) {
        // Nothing to draw until the hand has moved off the start.
        if (Vec2::Distance(b, at) > 0.02f) d->SetEnds(b, at);
        d->gameObject()->SetActive(Vec2::Distance(b, at) > 0.02f);
    }
}

void LineSpaceCollider::Update() {
    if (animHand && !animPaused) {
        DemoStep();
        if (animPerc >= 1) {
            if (repeatAnim)
                StartDemo(0);
            else
                EndDemo();
            // Before the strip listens, the demonstration plays once even with repeatAnim set: the
            // restart above is undone here, and the tutorial may move on.
            if (!listenInput) {
                EndDemo();
                if (goNextStepAfterDemoDraw && !demoAdvanced_) {
                    demoAdvanced_ = true;
                    goNextStepAfterDemoDraw = false;
                    if (NTutorial* t = nTutorial.get()) t->IncrementTutorialMeth(0);
                }
            }
        }
        // Real time: the game is frozen while the hand shows the way.
        timeDrawPassed += time().unscaledDeltaTime;
        animPerc = timeToDraw > 0 ? std::clamp(timeDrawPassed / timeToDraw, 0.0f, 1.0f) : 1;
    }

    if (!listenInput || PauseAndTimeManager::paused) return;
    Input* in = engine().Get<Input>();
    if (!in) return;
    if (in->GetPointer()) {
        checkRaycast = true;
        Camera* cam = Camera::main(engine());
        TraceAt(cam ? cam->ScreenToWorldPoint(in->pointerPosition()) : in->pointerPosition());
    }
    if (in->GetPointerUp()) Release();
}

// --- tracing -----------------------------------------------------------------

void LineSpaceCollider::TraceAt(Vec2 a) {
    if (!listenInput) return;
    PhysicsWorld* world = engine().Get<PhysicsWorld>();
    if (!world) return;
    bool onStrip = false;
    for (Collider2D* c : world->OverlapCircleAll(a, 0.01f, std::numeric_limits<int>::max(), layerMask, true))
        onStrip |= c->gameObject() == gameObject();
    if (!onStrip) return;
    const Vec2 b = Beginning(), e = End();
    const Vec2 line = e - b;
    const float len2 = Vec2::Dot(line, line);
    if (len2 <= 0) return;
    // Where the perpendicular through the finger meets the line.
    const float t = Vec2::Dot(a - b, line) / len2;
    // t is 0 at the beginning and 1 at the end. With a line from (0, 0) to (4, 0) and a finger at
    // (2, 0.5), t is 8 / 16 = 0.5 and q is (2, 0), so the drawn line stays straight however the
    // finger strays within the strip.
    const Vec2 q = b + line * t;
    pointOfStaright = q;
    if (LineSpriteDrawer* d = lineSpriteDrawer.get()) d->SetListenDrawInput(false, false);
    // A horizontal or vertical line has a box with no height or width; the slack keeps rounding
    // from pushing q out of it.
    const bool inBox = q.x >= lcMinX - kBoxSlack && q.x <= lcMaxX + kBoxSlack && q.y >= lcMinY - kBoxSlack &&
                       q.y <= lcMaxY + kBoxSlack;
    if (inBox) {
        if (!drawManualActive && t < kStartWithin) {
            drawManualActive = true;
            if (NTutorial* n = nTutorial.get()) n->SetGhostLastLineSpriteDrawer();
            EndDemo();
        }
        if (drawManualActive)
            if (LineSpriteDrawer* d = lineSpriteDrawer.get(); d && t > 0.01f) d->SetEnds(b, q);
    }
    // Past the end: done. (Measured along the line, so a finger behind the start is not.)
    if (drawManualActive && t > 1) {
        Log::Info("tut stuff: user finished drawing line");
        FullDraw();
    }
}

// Lifting anywhere completes a started trace, however short, and FullDraw fills in the rest. When
// TraceAt finished the line in the same frame, listenInput is already false and only checkRaycast
// is cleared.
void LineSpaceCollider::Release() {
    if (listenInput && checkRaycast && drawManualActive) {
        Log::Info("tut stuff: user finished drawing line cus mouse up");
        FullDraw();
    }
    checkRaycast = false;
}

void LineSpaceCollider::FullDraw() {
    if (completed_) return;
    completed_ = true;
    listenInput = false;
    drawManualActive = false;
    EndDemo();
    LineSpriteDrawer* d = lineSpriteDrawer.get();
    if (d) d->SetEndsContinuous(Beginning(), End());
    Show(stripSprite.get(), false);
    Show(guideSprite.get(), false);
    if (LineClone* c = lineClone.get()) Show(c->mySr.get(), false);
    if (NTutorial* t = nTutorial.get()) {
        t->HideStripMessage(message);
        t->lastActiveLineSpriteDrawer = d;
        // Moves before the script does, since ActivateLine closes the strip at the index minus one
        // and opens the one at the index.
        t->currentLineSpaceInd += 1;
        t->IncrementTutorialMeth(0);
    }
}

}  // namespace tv
