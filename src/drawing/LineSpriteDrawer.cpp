/*
 * Turns pointer input into a line made of sprites, a solid collider and a wider trigger area.
 * Update moves the two ends and redraws the in-progress sprites, while FixedUpdate fits the
 * collider and trigger to the same ends. LineDrawn closes a drag, either keeping the line with the
 * finished sprites or handing it to the ghost manager. The ball's reflection event then switches
 * the line between solid and passable. Start has to measure the margins and scales before anything
 * is drawn, because the placement arithmetic depends on them.
 */
#include "drawing/LineSpriteDrawer.h"

#include <algorithm>
#include <cmath>

#include "drawing/LineAngleManager.h"
#include "drawing/LineSpriteDrawerCollider.h"
#include "drawing/SpriteDrawersManager.h"
#include "drawing/SquareGhostManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "session/Dot.h"
#include "session/ISoundPlayer.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

namespace {
constexpr float kRad2DegLine = 57.29578f;

// Gives degrees counterclockwise from the x axis: from (0,0) to (0,2) is 90. Coinciding points
// give 0.
float AngleOf(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    return std::atan2(d.y, d.x) * kRad2DegLine;
}

// Turns the sprite to the direction from -> to, puts its pivot at pos and sets its width.
void PlaceSprite(SpriteRenderer* sr, Vec2 from, Vec2 to, Vec2 pos, float width) {
    if (!sr) return;
    Transform* t = sr->transform();
    // The sprite's own z is kept, so moving it in the plane does not change its depth.
    t->SetPosition({pos.x, pos.y, t->position().z});
    t->SetRotation(AngleOf(from, to));
    sr->SetSize({width, sr->size().y});
}

void Show(SpriteRenderer* sr, bool on) {
    if (sr) sr->gameObject()->SetActive(on);
}
}  // namespace

void LineSpriteDrawer::OnEnable() {
    subscribedToDot_ = false;
    // The Dot may not exist yet at this point, so Start tries again; subscribedToDot_ keeps the
    // second attempt from adding another handler.
    SubscribeToDot();
    // Pause changes need nothing from a drawer: it reads the pause flag itself.
    pauseEnterConn_ = PauseAndTimeManager::OnPauseEnter.Subscribe(this, [] {});
    pauseExitConn_ = PauseAndTimeManager::OnPauseExit.Subscribe(this, [] {});
}

void LineSpriteDrawer::SubscribeToDot() {
    if (subscribedToDot_) return;
    if (Dot* d = Dot::Instance.get()) {
        reflectedConn_ = d->SubscribeToOnReflected(this, [this](LineSpriteDrawer* l) { DotReflectedFromLine(l); });
        subscribedToDot_ = true;
    }
}

void LineSpriteDrawer::OnDisable() {
    reflectedConn_.Disconnect();
    pauseEnterConn_.Disconnect();
    pauseExitConn_.Disconnect();
    subscribedToDot_ = false;
}

void LineSpriteDrawer::Start() {
    SubscribeToDot();
    // A zero on either axis would make the reciprocals below divide by zero, so the whole scale is
    // replaced: {2, 0} becomes {1, 1}.
    if (baseScale.x == 0 || baseScale.y == 0) baseScale = {1, 1};
    for (SpriteRenderer* sr : {shortLine1.get(), shortLine2.get(), longLine1.get(), longLine2.get(), shortCont1.get(),
                               shortCont2.get(), longCont1.get(), longCont2.get()})
        if (sr) sr->transform()->SetLocalScale({baseScale.x, baseScale.y, 1});
    // The larger axis is used for both directions, so corner sprites are not distorted by an
    // uneven scale.
    const float corner = std::max(baseScale.x, baseScale.y);
    for (SpriteRenderer* sr : {cornerFarLow.get(), cornerFarHigh.get()})
        if (sr) sr->transform()->SetLocalScale({corner, corner, 1});
    halfThickNess = lineThickness * 0.5f;
    srWidth = dashWhiteInfo.GetBaseWidth(baseScale);
    srHeight = dashWhiteInfo.GetBaseHeight(baseScale);
    srLeftMargin = dashWhiteInfo.GetBaseLeftMargin(baseScale);
    srRightMargin = dashWhiteInfo.GetBaseRightMargin(baseScale);
    srTopMargin = dashWhiteInfo.GetBaseTopMargin(baseScale);
    srBottomMargin = dashWhiteInfo.GetBaseBottomMargin(baseScale);
    visibleDashSize = dashWhiteInfo.CountVisibleDashSize(baseScale);
    // Converts a world length to a sprite size before scaling. With baseScale.x 0.5 the factor is
    // 2, so a world width of 3 is set as 6 and appears as 3.
    scaleXMult = 1.0f / baseScale.x;
    scaleYMult = 1.0f / baseScale.y;
}

float LineSpriteDrawer::AngleRad() const {
    const Vec2 d = pointOfEnd - pointOfStart;
    return std::atan2(d.y, d.x);
}

Vec2 LineSpriteDrawer::DirectionUpPerp() const {
    // A quarter turn counterclockwise from the drawing direction, so "high" is relative to that
    // direction: it is above a line drawn to the right and below one drawn to the left.
    const float a = AngleRad() + kPi * 0.5f;
    return {std::cos(a), std::sin(a)};
}

void LineSpriteDrawer::CountCorners() {
    const Vec2 p = DirectionUpPerp();
    closeHigh = pointOfStart + p * halfThickNess;
    closeLow = pointOfStart - p * halfThickNess;
    farHigh = pointOfEnd + p * halfThickNess;
    farLow = pointOfEnd - p * halfThickNess;
}

bool LineSpriteDrawer::TriggerHoldsDot() const {
    LineSpriteDrawerCollider* t = myTriggerScript.get();
    return t && t->HoldsDot();
}

void LineSpriteDrawer::CheckColor() {
    // Uses the same two tests as LineDrawn(false), so the colour tells the player during the drag
    // whether a release now would be refused.
    const Color c = Length() < minAllowedLineLength || TriggerHoldsDot() ? tooSmallColor : baseColor;
    for (SpriteRenderer* sr : {shortLine1.get(), shortLine2.get(), longLine1.get(), longLine2.get(), shortCont1.get(),
                               shortCont2.get(), longCont1.get(), longCont2.get(), cornerFarLow.get(),
                               cornerFarHigh.get()})
        if (sr) sr->SetColor(c);
}

Vec2 LineSpriteDrawer::PointerWorld(Vec2 screen) const {
    if (Camera* cam = Camera::main(engine())) return cam->ScreenToWorldPoint(screen);
    return screen;
}

void LineSpriteDrawer::Update() {
    Input* in = engine().Get<Input>();
    if (in && !PauseAndTimeManager::paused && listenDrawInput) {
        if (in->GetPointerDown()) {
            if (Dot* d = Dot::Instance.get()) d->CleanLasRelatedLine();
            // A custom start is not used up by the press; it applies to later presses too until
            // ClearCustomPointOfStart is called.
            pointOfStart = hasCustomStart_ ? customStart_ : PointerWorld(in->pointerPosition());
            mousDown = true;
            // A new press ends the block that DotReflectedFromLine puts on the rest of a drag.
            waitDrawForReset = false;
        }
        if (in->GetPointer() && mousDown && !waitDrawForReset) {
            pointOfEnd = PointerWorld(in->pointerPosition());
            // The raised threshold outlasts this frame and is put back to normalMinDelta when
            // LineDrawn completes.
            if (uiElementSelected && uiElementSelected()) minDelta = highMinDelta;
            if (Vec2::Distance(pointOfEnd, pointOfStart) > minDelta) {
                // The old line goes once the drag passes minDelta, not on the press, so a mere tap
                // leaves it standing. The ends already belong to the new drag, so the ghost must
                // copy the old sprites where they are, without a redraw. AskMakeGhost also clears
                // lineIsDrawn, without which LineDrawn would return early for the new line.
                if (oldLineOn) {
                    oldLineOn = false;
                    MakeLineSoft();
                    AskMakeGhost(false);
                    HideAll();
                }
                if (restrictAngle) {
                    // The axis is chosen once, when the drag first passes minDelta, and then held
                    // so the line cannot flip between directions. An offset of (0.3, -0.8) is
                    // mostly vertical, so x is clamped; equal offsets give a horizontal line.
                    if (!drawing && !clampXOfEnd && !clampYOfEnd) {
                        const Vec2 d = pointOfEnd - pointOfStart;
                        if (std::fabs(d.x) < std::fabs(d.y))
                            clampXOfEnd = true;
                        else
                            clampYOfEnd = true;
                    }
                    if (clampXOfEnd) pointOfEnd.x = pointOfStart.x;
                    if (clampYOfEnd) pointOfEnd.y = pointOfStart.y;
                }
                drawing = true;
            }
        }
        // LineDrawn clears drawing, so the block below does not put the in-progress sprites back
        // in the release frame. A press that never passed minDelta just leaves a tap marker.
        if (in->GetPointerUp() && mousDown && !waitDrawForReset) {
            if (drawing) {
                LineDrawn(false);
            } else {
                AskMakeGhostOnePoint();
                mousDown = false;
            }
        }
        if (drawing) {
            CheckColor();
            // The corners must be current before DrawInProgress, which places the rectangle's
            // sides from them.
            CountCorners();
            DrawInProgress();
            MakeLineHard();
        }
    }
    if (LineSpriteDrawerCollider* t = myTriggerScript.get()) t->CleanList();
}

void LineSpriteDrawer::FixedUpdate() {
    // Nothing is refitted once the drag ends, so a finished line keeps the collider shape from the
    // last fixed step of its drag.
    if (!drawing) return;
    GameObject* colObj = commonCollideOffset.get();
    BoxCollider2D* col = commonCollider.get();
    const Vec2 mid = (pointOfStart + pointOfEnd) * 0.5f;
    const float len = Length();
    Vec2 offset{0, 0}, size{1, 1};
    if (lineDrawMode == LineDrawMode::Square) {
        // The box is larger than the bare rectangle by one dash thickness: length 4, dash 0.2 and
        // lineThickness 1 give 4.2 by 1.2.
        size = {len + visibleDashSize.y, visibleDashSize.y + lineThickness};
    } else if (lineDrawMode == LineDrawMode::OneOne) {
        // The offset lies along the rotated line. With length 4 and both margins 0.1, the box is
        // 3.7 long and its centre moves 0.1 back towards the start.
        offset = {-srRightMargin, 0};
        size = {len - srLeftMargin - 2 * srRightMargin, visibleDashSize.y};
    }
    if (colObj) {
        colObj->transform()->SetPosition({mid.x, mid.y, 0});
        colObj->transform()->SetRotation(AngleDeg());
        colObj->SetActive(true);
    }
    if (col) {
        col->SetOffset(offset);
        // Subtracting margins can take a short line below zero: length 0.2 with margins of 0.1
        // gives -0.1. The floor of 0.01 keeps the box size positive.
        col->SetSize({std::max(size.x, 0.01f), std::max(size.y, 0.01f)});
    }
    if (LineSpriteDrawerCollider* t = myTriggerScript.get()) {
        Transform* tt = t->transform();
        tt->SetPosition({mid.x, mid.y, 0});
        tt->SetRotation(AngleDeg());
        // The margin is added twice because it applies to both sides: a 1.2 thick box with
        // triggerMargin 0.3 becomes 1.8.
        if (auto* box = t->GetComponent<BoxCollider2D>())
            box->SetSize({std::max(size.x, 0.01f) + 2 * triggerMargin, std::max(size.y, 0.01f) + 2 * triggerMargin});
    }
}

void LineSpriteDrawer::DrawInProgress() {
    const float L = Length();
    const float m = srLeftMargin;
    const float k = scaleXMult;
    if (lineDrawMode == LineDrawMode::Square) {
        const Vec2 p = DirectionUpPerp();
        const Vec2 u = (pointOfEnd - pointOfStart).Normalized();
        const float thick = Vec2::Distance(closeLow, closeHigh);
        PlaceSprite(shortLine1.get(), closeLow, closeHigh, closeLow - p * m, k * (thick + m));
        PlaceSprite(shortLine2.get(), farHigh, farLow, farHigh + p * m, k * (thick + m));
        // The long sides start two margins before the near corner and are wider by the same
        // amount, so their far end stays at the far corner. With L 4 and m 0.1, a sprite pivoted
        // at its left end runs from -0.2 to 4.
        PlaceSprite(longLine1.get(), closeHigh, farHigh, closeHigh - u * (2 * m), k * (L + 2 * m));
        PlaceSprite(longLine2.get(), closeLow, farLow, closeLow - u * (2 * m), k * (L + 2 * m));
        // Corner sprites are moved and turned but keep their current width; a missing one passes
        // 0, which PlaceSprite ignores.
        PlaceSprite(cornerFarLow.get(), pointOfStart, pointOfEnd, farLow, cornerFarLow ? cornerFarLow->size().x : 0);
        PlaceSprite(cornerFarHigh.get(), pointOfStart, pointOfEnd, farHigh,
                    cornerFarHigh ? cornerFarHigh->size().x : 0);
        for (SpriteRenderer* sr : {shortLine1.get(), shortLine2.get(), longLine1.get(), longLine2.get(),
                                   cornerFarLow.get(), cornerFarHigh.get()})
            Show(sr, true);
    } else {
        PlaceSprite(longLine1.get(), pointOfStart, pointOfEnd, pointOfStart, k * (L - 2 * m));
        Show(longLine1.get(), true);
        // Drawing in this mode allows CreateClone to make one more clone.
        restrictCloneCreate = false;
    }
}

void LineSpriteDrawer::DrawFinished() {
    const float L = Length();
    const float m = srLeftMargin;
    const float v = visibleDashSize.y;
    const float k = scaleXMult;
    // Counted again here because SetEndsContinuous and a redrawing AskMakeGhost can arrive with
    // ends that have moved since the last count.
    CountCorners();
    if (lineDrawMode == LineDrawMode::Square) {
        const Vec2 p = DirectionUpPerp();
        const Vec2 u = (pointOfEnd - pointOfStart).Normalized();
        const float thick = Vec2::Distance(closeLow, closeHigh);
        // The short sides reach half a dash thickness past both corners, closing the joints with
        // the long sides. With thickness 1 and v 0.2 they run from -0.1 to 1.1.
        PlaceSprite(shortCont1.get(), closeLow, closeHigh, closeLow - p * (v / 2), k * (thick + v));
        PlaceSprite(shortCont2.get(), farHigh, farLow, farHigh + p * (v / 2), k * (thick + v));
        PlaceSprite(longCont1.get(), closeHigh, farHigh, closeHigh - u * (v / 2), k * (L + 2 * m));
        PlaceSprite(longCont2.get(), closeLow, farLow, closeLow - u * (v / 2), k * (L + 2 * m));
        for (SpriteRenderer* sr : {shortCont1.get(), shortCont2.get(), longCont1.get(), longCont2.get()}) Show(sr, true);
    } else {
        PlaceSprite(longCont1.get(), pointOfStart, pointOfEnd, pointOfStart + (pointOfEnd - pointOfStart) * m,
                    k * (L - 2 * m));
        Show(longCont1.get(), true);
    }
}

void LineSpriteDrawer::HideInProgress() {
    for (SpriteRenderer* sr : {shortLine1.get(), shortLine2.get(), longLine1.get(), longLine2.get(),
                               cornerFarLow.get(), cornerFarHigh.get()})
        Show(sr, false);
}

void LineSpriteDrawer::HideAll() {
    HideInProgress();
    for (SpriteRenderer* sr : {shortCont1.get(), shortCont2.get(), longCont1.get(), longCont2.get()}) Show(sr, false);
}

void LineSpriteDrawer::ClearPressFlags() {
    mousDown = false;
    drawing = false;
    clampXOfEnd = false;
    clampYOfEnd = false;
}

void LineSpriteDrawer::LineDrawn(bool ignoreContacts) {
    // Runs once per line. A bounce off an already finished line also calls this and must not
    // replay the sound or notify the managers again.
    if (lineIsDrawn) return;
    lineIsDrawn = true;
    // A bounce passes ignoreContacts because the ball is at the line at that moment and would get
    // it refused. The test must come before MakeLineSoft, which empties the trigger's list.
    const bool rejected = Length() < minAllowedLineLength || (!ignoreContacts && TriggerHoldsDot());
    if (rejected) {
        MakeLineSoft();
        // The redraw puts the finished sprites at the current ends so the ghost can copy them.
        // That also shows them, so HideAll has to follow.
        AskMakeGhost(true);
        HideAll();
    } else {
        HideInProgress();
        DrawFinished();
        MakeLineHard();
        ISoundPlayer::Play(engine(), drawnSound);
        if (SpriteDrawersManager* m = myManager.get()) m->LineDrawn(this);
        if (LineAngleManager* a = lineAngleManager.get()) a->LineDrawn(this);
        oldLineOn = true;
    }
    ClearPressFlags();
    minDelta = normalMinDelta;
}

void LineSpriteDrawer::MakeLineHard() {
    if (GameObject* g = commonCollideOffset.get()) g->SetActive(true);
    if (BoxCollider2D* c = commonCollider.get()) c->SetIsTrigger(false);
    lineIsHard = true;
}

void LineSpriteDrawer::MakeLineSoft() {
    if (GameObject* g = commonCollideOffset.get()) g->SetActive(false);
    // Forgets the remembered ball, so an old contact does not count against the next line.
    if (LineSpriteDrawerCollider* t = myTriggerScript.get()) t->Clear();
    if (BoxCollider2D* c = commonCollider.get()) c->SetIsTrigger(true);
    lineIsHard = false;
}

void LineSpriteDrawer::SetListenDrawInput(bool isTrue, bool eliminateOld) {
    // Tests the value before the change: when input was off, a press remembered from earlier is
    // dropped and cannot resume as a drag.
    if (!listenDrawInput) mousDown = false;
    listenDrawInput = isTrue;
    // A line that is already soft, such as one the ball has just used, is left as it is.
    if (eliminateOld && lineIsHard) {
        MakeLineSoft();
        AskMakeGhost(false);
        HideAll();
    }
}

// Removes the line at once with no ghost, unlike CleanFromOutside.
void LineSpriteDrawer::CleanDrawing() {
    ClearPressFlags();
    HideAll();
    MakeLineSoft();
    // No line is left: a bounce elsewhere must not make the hidden collider solid again,
    // and the next drag has no old line to fade.
    lineIsDrawn = false;
    oldLineOn = false;
}

void LineSpriteDrawer::CleanFromOutside(bool withRedraw) {
    // Comes before HideAll, since with a redraw it makes the finished sprites visible again.
    AskMakeGhost(withRedraw);
    HideAll();
    MakeLineSoft();
    ClearPressFlags();
}

// Places sprites without setting drawing or lineIsDrawn, so outside a drag the collider does not
// follow these ends.
void LineSpriteDrawer::SetEnds(Vec2 start, Vec2 end) {
    pointOfStart = start;
    pointOfEnd = end;
    CountCorners();
    DrawInProgress();
}

void LineSpriteDrawer::SetEndsContinuous(Vec2 start, Vec2 end) {
    pointOfStart = start;
    pointOfEnd = end;
    DrawFinished();
    ISoundPlayer::Play(engine(), drawnSound);
}

void LineSpriteDrawer::DotReflectedFromLine(LineSpriteDrawer* drawer) {
    // A bounce elsewhere re-arms this drawer's finished line, making it solid for the ball's
    // return.
    if (drawer != this) {
        if (lineIsDrawn && !lineIsHard) MakeLineHard();
        return;
    }
    if (autoCreateClone) CreateClone();
    // Completes a line that is hit while still being dragged; for a finished one it returns at
    // once. MakeLineSoft must follow, because completing a line makes it hard.
    LineDrawn(true);
    MakeLineSoft();
    // The finger may still be down, so the rest of this press is ignored until a new one begins.
    waitDrawForReset = true;
}

void LineSpriteDrawer::AskMakeGhost(bool redraw) {
    lineIsDrawn = false;
    oldLineOn = false;
    if (redraw) DrawFinished();
    SpriteSquareInfo info;
    auto take = [](SpriteRenderer* sr, Vec2& pos, float& rot, Vec2& size) {
        // A missing sprite leaves the defaults of its part of the description untouched.
        if (!sr) return;
        pos = sr->transform()->position().xy();
        rot = sr->transform()->localRotation();
        size = sr->size();
    };
    take(shortCont1.get(), info.topRightPos, info.topRightRotation, info.topRightSize);
    take(shortCont2.get(), info.topLeftPos, info.topLeftRotation, info.topLeftSize);
    take(longCont1.get(), info.bottomLeftPos, info.bottomLeftRotation, info.bottomLeftSize);
    take(longCont2.get(), info.bottomRightPos, info.bottomRightRotation, info.bottomRightSize);
    info.commonColor = shortCont1 ? shortCont1->color() : baseColor;
    info.baseScale = baseScale;
    // The description and counter are updated even when there is no ghost manager to show the
    // result.
    lastGhost_ = info;
    ++ghostsRequested_;
    if (SquareGhostManager* g = SquareGhostManager::Instance.get())
        g->ActivateGhost(info, SpriteSquareGhost::SpritePivot::Left, lineDrawMode);
}

// Builds the marker for a tap from four pieces around the press point. With a start of (2, 3) and
// h 0.5, the pieces sit at x 2 and 2.5 and at y 2.5 and 3.5; in OneOne mode the first sits on the
// point itself.
void LineSpriteDrawer::AskMakeGhostOnePoint() {
    const Vec2 s = pointOfStart;
    const float h = halfThickNess;
    const float a = shortCont1 ? shortCont1->size().y : visibleDashSize.y;
    const float w = h * scaleXMult - 1.1f * visibleDashSize.y;
    SpriteSquareInfo info;
    info.bottomLeftPos = lineDrawMode == LineDrawMode::OneOne ? s : Vec2{s.x, s.y - h};
    info.bottomLeftRotation = 90;
    info.bottomLeftSize = {a, a};
    info.topLeftPos = {s.x, s.y + h};
    info.topLeftRotation = 0;
    info.topLeftSize = {w, a};
    info.topRightPos = {s.x + h, s.y + h};
    info.topRightRotation = -90;
    info.topRightSize = {a, a};
    info.bottomRightPos = {s.x + h, s.y - h};
    info.bottomRightRotation = 180;
    info.bottomRightSize = {w, a};
    info.commonColor = baseColor;
    info.baseScale = baseScale;
    lastGhost_ = info;
    ++tapMarkers_;
    if (SquareGhostManager* g = SquareGhostManager::Instance.get())
        g->ActivateGhost(info, SpriteSquareGhost::SpritePivot::Center, lineDrawMode);
}

void LineSpriteDrawer::CreateClone() {
    // Allows one clone until DrawInProgress clears the flag in OneOne mode.
    if (restrictCloneCreate) return;
    SpriteRenderer* src = longCont1.get();
    if (!src) return;
    restrictCloneCreate = true;
    Scene* scene = gameObject()->scene();
    GameObject* clone = scene->CreateGameObject("line Clone");
    clone->transform()->SetPosition(src->transform()->position());
    clone->transform()->SetRotation(src->transform()->rotation());
    // The clone is created without a parent, so it takes the source's accumulated world scale as
    // its local scale.
    clone->transform()->SetLocalScale(src->transform()->lossyScale());
    auto* sr = clone->AddComponent<SpriteRenderer>(src->sprite());
    sr->SetDrawMode(src->drawMode());
    sr->SetSize(src->size());
    sr->SetColor(Color{1, 0, 1, 0.6f});
    sr->SetSortingLayerName(src->sortingLayerName());
    sr->SetSortingOrder(src->sortingOrder() + 1);
    if (GameObject* colSrc = commonCollideOffset.get()) {
        GameObject* colCopy = scene->CreateGameObject("line Clone collider", clone->transform());
        colCopy->transform()->SetPosition(colSrc->transform()->position());
        colCopy->transform()->SetRotation(colSrc->transform()->rotation());
        auto* box = colCopy->AddComponent<BoxCollider2D>();
        if (BoxCollider2D* c = commonCollider.get()) {
            box->SetSize(c->size());
            box->SetOffset(c->offset());
        }
        // The copied collider is left inactive: it records the shape but does not deflect the
        // ball.
        colCopy->SetActive(false);
    }
}

}  // namespace tv
