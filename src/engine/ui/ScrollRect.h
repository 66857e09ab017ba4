#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace tv {

class RectTransform;

/// A scroll view: dragging moves `content` inside `viewport` (put a RectMask2D
/// on the viewport to clip). On release the content keeps its speed and slows
/// by `decelerationRate` per second (inertia). Elastic lets the content be
/// pulled past its ends and springs back in `elasticity` seconds; Clamped stops
/// it at the ends; Unrestricted lets it go anywhere. Time is real time, so a
/// paused game still scrolls.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< the scroll rect's own rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<Vec2> onValueChanged;  ///< normalized position after a move

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    /// 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Restarts a drag from where the pointer and content are now.
    void RestartDrag(const PointerEventData& e);

    bool dragging_ = false;
    Vec2 velocity_;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* View() const;
    void UpdateBounds(Bounds& view, Bounds& contentB) const;
    Vec2 CalculateOffset(const Bounds& view, const Bounds& contentB, Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedAxis(float v, int axis);
    bool LocalCursor(const PointerEventData& e, Vec2& out) const;

    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    Bounds prevView_, prevContent_;
    bool hasPrev_ = false;
};

}  // namespace tv
