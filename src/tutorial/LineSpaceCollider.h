#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class BoxCollider2D;
class LineClone;
class LineSpriteDrawer;
class NTutorial;
class SpriteRenderer;

/// One strip of the tutorial field where the player traces a line. While active the
/// hand draws the line again and again; once listening, a press on the strip within the
/// first 70 % of the line starts the trace, which follows the finger along the line; it
/// is complete when the finger passes the end or lifts. Then the line's collider is
/// solid for the ball and the tutorial moves on.
class LineSpaceCollider : public Behaviour {
public:
    /// The message a strip brings with it while it waits for its line.
    enum class Message { None, DrawLine, GoodJob, Obstacle };

    Ref<NTutorial> nTutorial;
    uint32_t layerMask = 0xffffffffu;
    Ref<BoxCollider2D> colliderOfLine;
    Ref<LineClone> lineClone;
    Ref<GameObject> handPivot;
    Ref<LineSpriteDrawer> lineSpriteDrawer;
    Ref<LineSpriteDrawer> lineSpriteDrawerDemo;
    /// The strip's own mark and a faint guide of the whole line (shown while it waits).
    Ref<SpriteRenderer> stripSprite;
    Ref<SpriteRenderer> guideSprite;
    float lcMinX = 0, lcMaxX = 0, lcMinY = 0, lcMaxY = 0;
    Vec2 pointOfStaright;
    float timeToDraw = 1.5f;
    float timeDrawPassed = 0, animPerc = 0;
    bool animHand = false;
    bool repeatAnim = true;
    bool listenInput = false;
    bool checkRaycast = false;
    bool drawManualActive = false;
    bool goNextStepAfterDemoDraw = false;
    bool instantNextStep = true;
    bool specialOnHardAction = false;
    bool animPaused = false;
    Message message = Message::None;

    void Activate();
    void Reactivate();
    void Deactivate();
    void DoSpecialOnHardAction();
    /// The line is traced (the finger passed its end, or lifted after a correct start).
    void FullDraw();
    /// The trace at this world point, as one frame of a finger held there.
    void TraceAt(Vec2 world);
    void Release();

    Vec2 Beginning() const;
    Vec2 End() const;
    /// Where the hand's fingertip is now.
    Vec2 HandPosition() const;
    bool completed() const { return completed_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartDemo(float p);
    void EndDemo();
    void DemoStep();
    void CountBox();
    Connection pauseEnter_, pauseExit_;
    bool demoAdvanced_ = false;
    bool completed_ = false;
};

}  // namespace tv
