#pragma once
#include <cmath>
#include <functional>

#include "drawing/DashWhiteInfo.h"
#include "drawing/SpriteSquareInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class ColliderMaker;
class Dot;
class SpriteRenderer;

/// The rectangle control: a drag along a diagonal draws an axis-aligned box with dashed
/// edges and corner marks; on release a box large enough both ways hands its extent to
/// its ColliderMaker, which builds the walls. A new box fades the old one as a ghost.
/// The tutorial scene drives one from outside to show how boxes are drawn.
class SpriteLineDrawer : public Behaviour {
public:
    enum class EVerticalDir { up = 0, down = 1 };
    enum class EHorizontalDir { toLeft = 0, toRight = 1 };

    DashWhiteInfo dashWhiteInfo;
    Vec2 baseScale{1, 1};
    float scaleXMult = 1, scaleYMult = 1;
    float srWidth = 0, srHeight = 0, srLeftMargin = 0, srRightMargin = 0, srTopMargin = 0, srBottomMargin = 0;
    Vec2 visibleDashSize;

    /// Dashed edges while drawing: bottom, top and the two sides.
    Ref<SpriteRenderer> toLeftSR, toRightSR, downSR, upSR;
    /// Corner marks while drawing; the four solid edges (top, right, bottom, left) of a
    /// finished box.
    Ref<SpriteRenderer> cornerTopLeftSR, cornerTopRightSR, cornerBottomLeftSR, cornerBottomRightSR;

    Vec2 pointStarted, pointOfEnd;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    EVerticalDir verticalDirection = EVerticalDir::up;
    EHorizontalDir horizontalDirection = EHorizontalDir::toRight;
    bool mouseDown = false, deltaGot = false, beingDrawn = false;
    Vec2 mouseDelta;
    bool disableAfterDrawing = false;
    bool controlledFromOutside = false;
    bool isFromOutsideDrawn = false;
    Ref<ColliderMaker> myColliderMaker;
    bool drawAllowed = false;
    Ref<Dot> dot;
    /// The ball's size the size rule counts in: its diameter in world units.
    float dotLocalScaleX = 0.5f;
    /// A box is large enough when both sides exceed this many ball sizes.
    float minSizeInBallScales = 5;
    Color baseColor = Color::White();
    Color boxTooSmallColor{0.5f, 0.5f, 0.5f, 1};
    /// Size of a corner mark while drawing and of the tap marker, in world units.
    float cornerMarkSize = 0.2f;
    Template tooThinHint;
    /// Whether the player's drags reach the drawer: the drawer manager switches it
    /// with the level's other drawers.
    bool listenDrawInput = true;
    /// Whether the press now is on the pause button (a press there draws nothing).
    std::function<bool()> pressOnPauseButton;

    Event<> OnNewBoxStarted;
    Event<> OnBoxDrawnSimple;
    Event<float, float, float, float> OnBoxDrawnCoords;  // minX, maxX, minY, maxY

    // Drawing slots, overridable (the bar drawer moves the edges onto its bar).
    virtual void DrawToLeft(float dist, float y);
    virtual void DrawToRight(float dist, float y);
    virtual void DrawDown(float dist, float x);
    virtual void DrawUp(float dist, float x);
    virtual void DrawContinuousTop();
    virtual void DrawContinuousRight();
    virtual void DrawContinuousBottom();
    virtual void DrawContinuousLeft();
    virtual void CountCorners(Vec2 start, Vec2 end);
    virtual void BoxDrawn();
    virtual void AskMakeGhost();

    // Outside control (the tutorial scene).
    void SetControlToOutsideScript() { controlledFromOutside = true; }
    void SetControlToScriptItself() { controlledFromOutside = false; }
    bool IsFromOutsideDrawn() const { return isFromOutsideDrawn; }
    void DrawFromOutside(Vec2 start, Vec2 end);
    void SetDrawnOnSceneOutSide(bool isDrawn);
    void AskMakeGhostFromOutside(Vec2 start, Vec2 end);

    void ChangeLinesToContinuous();
    void CleanDrawing();
    void DestroyBox();
    void DisableColliders();
    void DisableAllLines();
    void SetListenDrawInput(bool on);

    float FullDistX() const { return std::fabs(maxX - minX); }
    float FullDistY() const { return std::fabs(maxY - minY); }
    float MiddleX() const { return (maxX + minX) * 0.5f; }
    float MiddleY() const { return (maxY + minY) * 0.5f; }
    bool SizeEnough() const;

    /// The last ghost description handed out (tests look at it), and how many.
    const SpriteSquareInfo& lastGhostInfo() const { return lastGhost_; }
    int ghostsRequested() const { return ghostsRequested_; }
    int tapMarkersShown() const { return tapMarkers_; }
    int hintsShown() const { return hints_; }

protected:
    void Start() override;
    void Update() override;

    /// The drag passed 0.1 units: the old box goes, the new one begins.
    void BeginDrag(Vec2 p);
    /// The release: finish the box or show a tap marker, then clear the press.
    void Release(Vec2 p);
    /// Dashed edges for the current box, with widths dx, dy.
    void DrawDashedEdges(float dx, float dy);
    void ShowCorners(bool on);
    void ShowDashed(bool on);
    void ShowSolid(bool on);
    void SetColor(Color c);
    void AskeMeGhostOnePoint(Vec2 point);
    Vec2 PointerWorld() const;
    bool WallsExist() const;
    /// Places a left-pivot edge sprite from `from` along `dir` (a unit vector) so that
    /// its visible part covers `length` world units.
    void PlaceEdge(SpriteRenderer* sr, Vec2 from, Vec2 dir, float length);
    void LoadMetrics();

private:
    SpriteSquareInfo lastGhost_;
    int ghostsRequested_ = 0;
    int tapMarkers_ = 0;
    int hints_ = 0;
};

}  // namespace tv
