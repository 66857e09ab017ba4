/*
 * Follows the pointer from press to release, draws the box spanned by the two points and announces
 * its extent through events. Update records the press, BeginDrag turns it into a box, and Release
 * ends it as a box or a tap. CountCorners stores the extent in minX, maxX, minY and maxY, which
 * the edge, corner, size and ghost code read, so it has to run before them. The four corner
 * renderers have two roles: small marks during a drag, and the solid edges of a finished box or of
 * a ghost being prepared.
 */
#include "drawing/SpriteLineDrawer.h"

#include <algorithm>

#include "drawing/ColliderMaker.h"
#include "drawing/SquareGhostManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "session/Dot.h"
#include "session/PauseAndTimeManager.h"

namespace tv {

namespace {
constexpr float kDragStart = 0.1f;  // world units before a press becomes a box

void Show(SpriteRenderer* sr, bool on) {
    if (sr) sr->gameObject()->SetActive(on);
}

// Only x and y are moved; z is kept so that the sprite stays at its own depth.
void Put(SpriteRenderer* sr, Vec2 pos, float rotation, Vec2 size) {
    if (!sr) return;
    Transform* t = sr->transform();
    t->SetPosition({pos.x, pos.y, t->position().z});
    t->SetRotation(rotation);
    sr->SetSize(size);
}

// Degrees counted from the positive x axis: {0, -1} gives -90 and {-1, 0} gives 180.
float AngleOf(Vec2 dir) {
    return std::atan2(dir.y, dir.x) * kRad2Deg;
}
}  // namespace

void SpriteLineDrawer::LoadMetrics() {
    // A zero scale would make the multipliers below divide by zero, so the whole scale falls back
    // to 1.
    if (baseScale.x == 0 || baseScale.y == 0) baseScale = {1, 1};
    srWidth = dashWhiteInfo.GetBaseWidth(baseScale);
    srHeight = dashWhiteInfo.GetBaseHeight(baseScale);
    srLeftMargin = dashWhiteInfo.GetBaseLeftMargin(baseScale);
    srRightMargin = dashWhiteInfo.GetBaseRightMargin(baseScale);
    srTopMargin = dashWhiteInfo.GetBaseTopMargin(baseScale);
    srBottomMargin = dashWhiteInfo.GetBaseBottomMargin(baseScale);
    visibleDashSize = dashWhiteInfo.CountVisibleDashSize(baseScale);
    // The multipliers cancel the local scale that Start puts on the renderers. With baseScale.x at
    // 0.5 the multiplier is 2, so a wanted length of 3 is set as size 6 and shows as 3, provided
    // the parents add no scale.
    scaleXMult = 1.0f / baseScale.x;
    scaleYMult = 1.0f / baseScale.y;
}

void SpriteLineDrawer::Start() {
    if (!dot) dot = Dot::Instance;
    // The diameter is twice the radius times the world scale: radius 0.25 at scale 1 gives 0.5.
    // Without a dot or its collider the field keeps its preset value.
    if (Dot* d = dot.get())
        if (CircleCollider2D* c = d->myCollider.get())
            dotLocalScaleX = 2 * c->radius() * d->transform()->lossyScale().x;
    engine().time().targetFrameRate = 60;
    LoadMetrics();
    // The colour has to be read before the first SetColor, which may paint this sprite with
    // boxTooSmallColor.
    if (SpriteRenderer* sr = toLeftSR.get()) baseColor = sr->color();
    for (SpriteRenderer* sr :
         {toLeftSR.get(), toRightSR.get(), downSR.get(), upSR.get(), cornerTopLeftSR.get(),
          cornerTopRightSR.get(), cornerBottomLeftSR.get(), cornerBottomRightSR.get()})
        if (sr) sr->transform()->SetLocalScale({baseScale.x, baseScale.y, 1});
}

Vec2 SpriteLineDrawer::PointerWorld() const {
    Input* in = engine().Get<Input>();
    const Vec2 screen = in ? in->pointerPosition() : Vec2{};
    if (Camera* cam = Camera::main(engine())) return cam->ScreenToWorldPoint(screen);
    return screen;
}

bool SpriteLineDrawer::WallsExist() const {
    const ColliderMaker* m = myColliderMaker.get();
    return m && (m->softCollidersOn || m->hardCollidersOn);
}

void SpriteLineDrawer::Update() {
    if (PauseAndTimeManager::paused || controlledFromOutside || !listenDrawInput) return;
    Input* in = engine().Get<Input>();
    if (!in) return;
    const Vec2 p = PointerWorld();
    // This test comes before the release is handled, so a quick drag that passes the threshold in
    // its last frame still ends as a box and not as a tap. A press at (0, 0) with the pointer at
    // (0.05, 0) draws nothing yet; at (0.2, 0) the box begins.
    if (mouseDown && !deltaGot && Vec2::Distance(pointStarted, p) > kDragStart) BeginDrag(p);
    // pressOnPauseButton may be unset, and calling an empty std::function throws, so it is tested
    // first.
    if (in->GetPointerDown() && !(pressOnPauseButton && pressOnPauseButton())) {
        mouseDown = true;
        pointStarted = p;
    }
    if (in->GetPointerUp() && mouseDown) Release(p);
    // Release clears beingDrawn, so this block is skipped in the release frame. The box that was
    // announced is the one from the last CountCorners.
    if (beingDrawn) {
        pointOfEnd = p;
        CountCorners(pointStarted, pointOfEnd);
        DrawDashedEdges(std::fabs(pointOfEnd.x - pointStarted.x), std::fabs(pointOfEnd.y - pointStarted.y));
        ShowCorners(true);
        SetColor(SizeEnough() ? baseColor : boxTooSmallColor);
    }
}

void SpriteLineDrawer::BeginDrag(Vec2 p) {
    deltaGot = true;
    beingDrawn = true;
    mouseDelta = pointStarted - p;
    // The old box's extent is still in minX to maxY here, and AskMakeGhost draws from it. Calling
    // CountCorners first would put the ghost where the new box is.
    if (WallsExist()) AskMakeGhost();
    OnNewBoxStarted.Emit();
    ShowSolid(false);
    pointOfEnd = p;
    CountCorners(pointStarted, pointOfEnd);
}

void SpriteLineDrawer::Release(Vec2 p) {
    if (beingDrawn)
        BoxDrawn();
    else
        AskeMeGhostOnePoint(p);
    // beingDrawn chose the branch above, so the flags are cleared only after it.
    mouseDown = deltaGot = beingDrawn = false;
    if (disableAfterDrawing) DisableAllLines();
}

// The press may be at any corner. Start (3, 1) and end (1, 4) give x from 1 to 3 and y from 1 to
// 4, with directions toLeft and up. Equal coordinates count as toRight and down.
void SpriteLineDrawer::CountCorners(Vec2 start, Vec2 end) {
    minX = std::min(start.x, end.x);
    maxX = std::max(start.x, end.x);
    minY = std::min(start.y, end.y);
    maxY = std::max(start.y, end.y);
    verticalDirection = start.y >= end.y ? EVerticalDir::down : EVerticalDir::up;
    horizontalDirection = start.x <= end.x ? EHorizontalDir::toRight : EHorizontalDir::toLeft;
}

bool SpriteLineDrawer::SizeEnough() const {
    // Both sides must be strictly longer than the minimum. With 5 ball sizes of 0.5 the limit is
    // 2.5, so 10 by 2.5 is refused and 2.6 by 2.6 passes.
    const float min = minSizeInBallScales * dotLocalScaleX;
    return FullDistX() > min && FullDistY() > min;
}

// --- drawing -----------------------------------------------------------------

void SpriteLineDrawer::PlaceEdge(SpriteRenderer* sr, Vec2 from, Vec2 dir, float length) {
    // The dash sprite's pivot is its left end; its transparent margin is stepped back so
    // the visible bar starts exactly at `from` and the edges meet at the corners.
    const float m = srLeftMargin;
    // The edge overruns both ends by the margin plus half the bar's thickness, which fills the
    // corners. With margin 0.1, thickness 0.2 and length 2 the sprite starts 0.2 before `from` and
    // is 2.4 long.
    const float half = visibleDashSize.y * 0.5f;
    // The size argument is built before Put can test for null, so it needs its own check on sr.
    Put(sr, from - dir * (m + half), AngleOf(dir),
        {scaleXMult * (length + 2 * (m + half)), sr ? sr->size().y : 0});
}

// The dashed edges start at the press corner's side, so they grow from where the finger
// went down and do not crawl while it moves.
void SpriteLineDrawer::DrawToLeft(float dist, float y) {
    // The edge's direction follows the drag and not the method's name. A press at x 3 with the
    // pointer at x 1 starts the edge at maxX = 3 and runs it along {-1, 0}.
    const bool fromRight = horizontalDirection == EHorizontalDir::toLeft;
    PlaceEdge(toLeftSR.get(), {fromRight ? maxX : minX, y}, {fromRight ? -1.0f : 1.0f, 0}, dist);
}

void SpriteLineDrawer::DrawToRight(float dist, float y) {
    const bool fromRight = horizontalDirection == EHorizontalDir::toLeft;
    PlaceEdge(toRightSR.get(), {fromRight ? maxX : minX, y}, {fromRight ? -1.0f : 1.0f, 0}, dist);
}

void SpriteLineDrawer::DrawDown(float dist, float x) {
    const bool fromTop = verticalDirection == EVerticalDir::down;
    PlaceEdge(downSR.get(), {x, fromTop ? maxY : minY}, {0, fromTop ? -1.0f : 1.0f}, dist);
}

void SpriteLineDrawer::DrawUp(float dist, float x) {
    const bool fromTop = verticalDirection == EVerticalDir::down;
    PlaceEdge(upSR.get(), {x, fromTop ? maxY : minY}, {0, fromTop ? -1.0f : 1.0f}, dist);
}

// dx and dy give only the lengths; the positions come from the stored extent, so both must belong
// to the same two points. The four slots are virtual, and a subclass can place its edges
// differently.
void SpriteLineDrawer::DrawDashedEdges(float dx, float dy) {
    DrawToLeft(dx, minY);
    DrawToRight(dx, maxY);
    DrawDown(dy, minX);
    DrawUp(dy, maxX);
    ShowDashed(true);
}

void SpriteLineDrawer::ShowCorners(bool on) {
    const float s = cornerMarkSize;
    const Vec2 size{s * scaleXMult, s * scaleYMult};
    // The marks are placed afresh on each showing because the solid edges leave these same
    // renderers with another size, position and rotation.
    if (on) {
        Put(cornerTopLeftSR.get(), {minX, maxY}, 0, size);
        Put(cornerTopRightSR.get(), {maxX, maxY}, 0, size);
        Put(cornerBottomLeftSR.get(), {minX, minY}, 0, size);
        Put(cornerBottomRightSR.get(), {maxX, minY}, 0, size);
    }
    for (SpriteRenderer* sr :
         {cornerTopLeftSR.get(), cornerTopRightSR.get(), cornerBottomLeftSR.get(), cornerBottomRightSR.get()})
        Show(sr, on);
}

void SpriteLineDrawer::ShowDashed(bool on) {
    for (SpriteRenderer* sr : {toLeftSR.get(), toRightSR.get(), downSR.get(), upSR.get()}) Show(sr, on);
}

void SpriteLineDrawer::ShowSolid(bool on) {
    for (SpriteRenderer* sr :
         {cornerTopLeftSR.get(), cornerTopRightSR.get(), cornerBottomLeftSR.get(), cornerBottomRightSR.get()})
        Show(sr, on);
}

void SpriteLineDrawer::SetColor(Color c) {
    for (SpriteRenderer* sr :
         {toLeftSR.get(), toRightSR.get(), downSR.get(), upSR.get(), cornerTopLeftSR.get(),
          cornerTopRightSR.get(), cornerBottomLeftSR.get(), cornerBottomRightSR.get()})
        if (sr) sr->SetColor(c);
}

// Solid edges have their pivot in the middle; each one runs half an edge's thickness
// past the corners so the four close.
void SpriteLineDrawer::DrawContinuousTop() {
    // Half a thickness is added at each end: a box 2 wide with thickness 0.2 gets a top edge of
    // 2.2.
    const float v = visibleDashSize.y;
    Put(cornerTopLeftSR.get(), {MiddleX(), maxY}, 0, {scaleXMult * (FullDistX() + v), srHeight * scaleYMult});
}

void SpriteLineDrawer::DrawContinuousRight() {
    const float v = visibleDashSize.y;
    // The sprite is turned by 90 degrees, so its own x size runs along the world's y axis. That is
    // why the height of the box goes with scaleXMult.
    Put(cornerTopRightSR.get(), {maxX, MiddleY()}, 90,
        {scaleXMult * (FullDistY() + v), srHeight * scaleYMult});
}

void SpriteLineDrawer::DrawContinuousBottom() {
    const float v = visibleDashSize.y;
    Put(cornerBottomRightSR.get(), {MiddleX(), minY}, 0,
        {scaleXMult * (FullDistX() + v), srHeight * scaleYMult});
}

void SpriteLineDrawer::DrawContinuousLeft() {
    const float v = visibleDashSize.y;
    Put(cornerBottomLeftSR.get(), {minX, MiddleY()}, 90,
        {scaleXMult * (FullDistY() + v), srHeight * scaleYMult});
}

void SpriteLineDrawer::ChangeLinesToContinuous() {
    // The dashes go first, then the corner marks are turned into solid edges. The base colour
    // comes back last, replacing whatever the drag left.
    ShowDashed(false);
    DrawContinuousTop();
    DrawContinuousRight();
    DrawContinuousBottom();
    DrawContinuousLeft();
    ShowSolid(true);
    SetColor(baseColor);
}

// --- finishing, ghosts -------------------------------------------------------

void SpriteLineDrawer::BoxDrawn() {
    // An accepted box stays on screen as it was drawn, and the listeners take it from there. A
    // refused one fades as a ghost, its lines are hidden and the hint, if there is one, appears at
    // the top right corner.
    if (SizeEnough()) {
        OnBoxDrawnCoords.Emit(minX, maxX, minY, maxY);
        OnBoxDrawnSimple.Emit();
        return;
    }
    AskMakeGhost();
    DisableAllLines();
    ++hints_;
    if (tooThinHint) {
        GameObject* hint = gameObject()->scene()->Instantiate(tooThinHint);
        if (hint) hint->transform()->SetPosition({maxX, maxY, 0});
    }
}

// Uses the live corner renderers as a workspace: they are laid out as solid edges for the current
// extent, read back into the info and hidden again. A subclass that overrides the DrawContinuous
// slots therefore changes its ghosts too.
void SpriteLineDrawer::AskMakeGhost() {
    DrawContinuousTop();
    DrawContinuousRight();
    DrawContinuousBottom();
    DrawContinuousLeft();
    SpriteSquareInfo info;
    auto take = [](SpriteRenderer* sr, Vec2& pos, float& rot, Vec2& size) {
        if (!sr) return;
        pos = sr->transform()->position().xy();
        rot = sr->transform()->localRotation();
        size = sr->size();
    };
    take(cornerTopLeftSR.get(), info.topLeftPos, info.topLeftRotation, info.topLeftSize);
    take(cornerTopRightSR.get(), info.topRightPos, info.topRightRotation, info.topRightSize);
    take(cornerBottomLeftSR.get(), info.bottomLeftPos, info.bottomLeftRotation, info.bottomLeftSize);
    take(cornerBottomRightSR.get(), info.bottomRightPos, info.bottomRightRotation, info.bottomRightSize);
    // The colour is read from the renderer, so a refused box fades in the colour it had during the
    // drag.
    info.commonColor = cornerTopRightSR ? cornerTopRightSR->color() : baseColor;
    info.baseScale = baseScale;
    lastGhost_ = info;
    // Counts requests, not visible ghosts: the manager may be absent or have no free ghost.
    ++ghostsRequested_;
    if (SquareGhostManager* g = SquareGhostManager::Instance.get())
        g->ActivateGhost(info, SpriteSquareGhost::SpritePivot::Center, LineDrawMode::Square);
    ShowSolid(false);
}

void SpriteLineDrawer::AskeMeGhostOnePoint(Vec2 point) {
    SpriteSquareInfo info;
    // A tap is sent as a square whose four sprites share one point. Only the top right one is
    // given a size; the others keep the default.
    info.topRightPos = point;
    info.topRightSize = {cornerMarkSize * scaleXMult, cornerMarkSize * scaleYMult};
    info.topLeftPos = info.bottomLeftPos = info.bottomRightPos = point;
    info.commonColor = cornerTopRightSR ? cornerTopRightSR->color() : baseColor;
    info.baseScale = baseScale;
    lastGhost_ = info;
    ++tapMarkers_;
    if (SquareGhostManager* g = SquareGhostManager::Instance.get())
        g->ActivateGhost(info, SpriteSquareGhost::SpritePivot::Center, LineDrawMode::Square);
}

// --- outside control and clean-up -------------------------------------------

void SpriteLineDrawer::DrawFromOutside(Vec2 start, Vec2 end) {
    // Does the same work as a drag frame in Update, but leaves the press flags and the corner
    // marks alone.
    CountCorners(start, end);
    DrawDashedEdges(std::fabs(end.x - start.x), std::fabs(end.y - start.y));
    SetColor(SizeEnough() ? baseColor : boxTooSmallColor);
}

void SpriteLineDrawer::SetDrawnOnSceneOutSide(bool isDrawn) {
    isFromOutsideDrawn = isDrawn;
    // Sends the extent of the last CountCorners with no size check, so DrawFromOutside has to come
    // first. The flag also makes DestroyBox leave a ghost when there are no walls.
    if (isDrawn) OnBoxDrawnCoords.Emit(minX, maxX, minY, maxY);
}

void SpriteLineDrawer::AskMakeGhostFromOutside(Vec2 start, Vec2 end) {
    // This replaces the stored extent, which keeps the new values after the ghost is made.
    CountCorners(start, end);
    AskMakeGhost();
}

void SpriteLineDrawer::DisableAllLines() {
    ShowDashed(false);
    ShowSolid(false);
}

void SpriteLineDrawer::DisableColliders() {
    if (ColliderMaker* m = myColliderMaker.get()) m->DisableColliders();
}

// Removes the box without a ghost and drops a press in progress, whereas DestroyBox may leave a
// ghost and does not touch the press.
void SpriteLineDrawer::CleanDrawing() {
    mouseDown = deltaGot = beingDrawn = false;
    DisableAllLines();
    DisableColliders();
}

void SpriteLineDrawer::DestroyBox() {
    // WallsExist asks the ColliderMaker for its state, so the question comes before the colliders
    // are disabled.
    if (WallsExist() || isFromOutsideDrawn) AskMakeGhost();
    DisableAllLines();
    DisableColliders();
}

void SpriteLineDrawer::SetListenDrawInput(bool on) {
    // The test reads the old value. Switching on after a pause forgets a press from before it,
    // while a repeated switch-on during a drag lets the drag go on.
    if (!listenDrawInput) mouseDown = deltaGot = beingDrawn = false;  // a stale press is dropped
    listenDrawInput = on;
}

}  // namespace tv
