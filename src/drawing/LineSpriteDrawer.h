#pragma once
#include <functional>
#include <memory>

#include "drawing/DashWhiteInfo.h"
#include "drawing/LineDrawMode.h"
#include "drawing/SpriteSquareInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class AudioClip;
class BoxCollider2D;
class LineAngleManager;
class LineSpriteDrawerCollider;
class SpriteDrawersManager;
class SpriteRenderer;

/// Turns a finger drag into one straight reflecting line. Past minDelta a line
/// follows the finger and is solid; on release it stays when it is long enough
/// and clear of the ball, otherwise it fades as a ghost. A finished line
/// reflects the ball once, then lets it through until the ball has bounced off
/// something else. One line per drawer: the next drag fades the old one.
class LineSpriteDrawer : public Behaviour {
public:
    // Scene setup (children of the drawer).
    Ref<SpriteRenderer> shortLine1, shortLine2, longLine1, longLine2;
    Ref<SpriteRenderer> shortCont1, shortCont2, longCont1, longCont2;
    Ref<SpriteRenderer> cornerFarLow, cornerFarHigh;
    Ref<GameObject> commonCollideOffset;
    Ref<BoxCollider2D> commonCollider;
    Ref<LineSpriteDrawerCollider> myTriggerScript;
    DashWhiteInfo dashWhiteInfo;
    Ref<SpriteDrawersManager> myManager;
    /// The pairing in which the next line starts where this one ended, when the scene has one.
    Ref<LineAngleManager> lineAngleManager;
    std::shared_ptr<AudioClip> drawnSound;  // a finished line

    LineDrawMode lineDrawMode = LineDrawMode::Square;
    Color baseColor = Color::White();
    Color tooSmallColor{1, 0.3f, 0.3f, 1};
    Vec2 baseScale{1, 1};
    float scaleXMult = 1, scaleYMult = 1;
    float lineThickness = 1;
    float halfThickNess = 0.5f;
    float minDelta = 0.1f;
    float highMinDelta = 0.4f;
    float normalMinDelta = 0.1f;
    float minAllowedLineLength = 0.5f;
    /// Extra room of the trigger area around the line, on every side.
    float triggerMargin = 0.3f;
    bool restrictAngle = false;
    bool autoCreateClone = false;
    Vec2 pointOfStart, pointOfEnd;
    Vec2 closeLow, closeHigh, farLow, farHigh;
    float srWidth = 0, srHeight = 0, srLeftMargin = 0, srRightMargin = 0, srTopMargin = 0, srBottomMargin = 0;
    Vec2 visibleDashSize;
    bool listenDrawInput = false;
    bool mousDown = false;
    bool drawing = false;
    bool clampXOfEnd = false, clampYOfEnd = false;
    bool lineIsDrawn = false;
    bool lineIsHard = false;
    bool oldLineOn = false;
    bool waitDrawForReset = false;
    bool restrictCloneCreate = false;

    /// Whether a user-interface element is selected now (raises minDelta); the
    /// scene wires it to its event system.
    std::function<bool()> uiElementSelected;

    void SetListenDrawInput(bool isTrue, bool eliminateOld);
    void SwitchDrawerObject(bool isOn) { gameObject()->SetActive(isOn); }
    void CleanDrawing();
    void CleanFromOutside(bool withRedraw);
    /// The next press starts its line here instead of under the finger.
    void SetCustomPointOfStart(Vec2 p) {
        customStart_ = p;
        hasCustomStart_ = true;
    }
    void ClearCustomPointOfStart() { hasCustomStart_ = false; }
    void SetEnds(Vec2 start, Vec2 end);
    void SetEndsContinuous(Vec2 start, Vec2 end);
    void DotReflectedFromLine(LineSpriteDrawer* drawer);
    virtual void AskMakeGhost(bool redraw);
    void AskMakeGhostOnePoint();
    Vec2 GetPointOfStart() const { return pointOfStart; }
    Vec2 GetPointOfEnd() const { return pointOfEnd; }
    float AngleRad() const;
    float AngleDeg() const { return AngleRad() * 57.29578f; }
    Vec2 DirectionUpPerp() const;
    float Length() const { return Vec2::Distance(pointOfStart, pointOfEnd); }
    void LineDrawn(bool ignoreContacts);
    void MakeLineHard();
    void MakeLineSoft();
    /// The last ghost description made (tests and the tutorial look at it).
    const SpriteSquareInfo& lastGhostInfo() const { return lastGhost_; }
    int ghostsRequested() const { return ghostsRequested_; }
    int tapMarkersShown() const { return tapMarkers_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void CountCorners();
    void CheckColor();
    void DrawInProgress();
    void DrawFinished();
    void HideAll();
    void HideInProgress();
    void CreateClone();
    void ClearPressFlags();
    bool TriggerHoldsDot() const;
    Vec2 PointerWorld(Vec2 screen) const;
    void SubscribeToDot();
    Connection reflectedConn_;
    Connection pauseEnterConn_, pauseExitConn_;
    SpriteSquareInfo lastGhost_;
    int ghostsRequested_ = 0;
    int tapMarkers_ = 0;
    bool subscribedToDot_ = false;
    Vec2 customStart_;
    bool hasCustomStart_ = false;
};

}  // namespace tv
