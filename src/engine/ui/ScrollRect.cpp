/*
 * Moves the content by pointer drags, then by spring or inertia once the drag ends. The drag
 * handlers place it relative to where the drag began, while LateUpdate does the free movement,
 * estimates the speed during a drag and reports changes of position. Both rely on UpdateBounds,
 * which measures the view and the content in the view's local space, and on CalculateOffset, which
 * tells how far the content must shift to cover the view again. velocity_ links the two phases: it
 * is gathered while dragging_ is set and spent afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace tv {

namespace {

// Turns the distance pulled past an end into a smaller one that approaches viewSize but never
// reaches it. With a view of 1000, a pull of 100 shows as about 52. The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (the classic game-gems smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that passes the target lands exactly on it and the velocity becomes 0, so the content
    // does not swing past the end and back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Get(gameObject());
}

// Fills both boxes in the view's local space, the content's being the box around its four
// transformed corners. Without a view both stay zero, and without content only cb does.
void ScrollRect::UpdateBounds(Bounds& view, Bounds& cb) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    view = {};
    cb = {};
    if (!v) return;
    Rect vr = v->rect();
    view = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    if (!c) return;
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    Transform::Affine inv = v->transform()->localToWorld().Inverse();
    cb.min = cb.max = inv.Apply(corners[0]);
    for (int i = 1; i < 4; ++i) {
        Vec2 p = inv.Apply(corners[i]);
        cb.min = {std::min(cb.min.x, p.x), std::min(cb.min.y, p.y)};
        cb.max = {std::max(cb.max.x, p.x), std::max(cb.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float cs = a == 0 ? cb.size().x : cb.size().y, vs = a == 0 ? view.size().x : view.size().y;
        // Padding makes the content box at least as large as the view, so hidden sizes do not go
        // negative. A content 60 high in a view of 100 with pivot y 1 gets all 40 below it and so
        // rests at the top.
        if (cs < vs) {
            float excess = vs - cs;
            float pv = a == 0 ? pivot.x : pivot.y;
            float& mn = a == 0 ? cb.min.x : cb.min.y;
            float& mx = a == 0 ? cb.max.x : cb.max.y;
            mn -= excess * pv;
            mx += excess * (1 - pv);
        }
    }
}

// Gives the correction needed after the content has moved by delta, zero on an axis that is
// switched off or still covered. For a view 0 to 100 and content -50 to 150, a delta of 70 leaves
// a gap of 20 at the left and returns -20.
Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
    Vec2 off;
    if (movementType == MovementType::Unrestricted) return off;
    if (horizontal) {
        float mn = cb.min.x + delta.x, mx = cb.max.x + delta.x;
        if (mn > view.min.x) off.x = view.min.x - mn;
        else if (mx < view.max.x) off.x = view.max.x - mx;
    }
    if (vertical) {
        float mn = cb.min.y + delta.y, mx = cb.max.y + delta.y;
        if (mx < view.max.y) off.y = view.max.y - mx;
        else if (mn > view.min.y) off.y = view.min.y - mn;
    }
    return off;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    // An axis that is switched off keeps its present position, whatever the drag or inertia worked
    // out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2& out) const {
    RectTransform* v = View();
    if (!v) return false;
    out = v->transform()->InverseTransformPoint(e.position);
    return true;
}

// Forgetting the previous position makes the first LateUpdate only record where the content is,
// without raising onValueChanged.
void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::RestartDrag(const PointerEventData& e) {
    if (!content.get() || !LocalCursor(e, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    RestartDrag(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content.get()) return;
    Vec2 cursor;
    if (!LocalCursor(e, cursor)) return;
    Bounds view, cb;
    UpdateBounds(view, cb);
    // Working from the start of the drag rather than adding up steps keeps the content tied to the
    // pointer, even after it was held at an end.
    Vec2 pos = contentStart_ + (cursor - pointerStart_);
    Vec2 cur = content->anchoredPosition();
    // The bounds were measured at the current position, so the offset is asked for the move from
    // there.
    Vec2 off = CalculateOffset(view, cb, pos - cur);
    pos += off;
    if (movementType == MovementType::Elastic) {
        // pos now sits at the end, and off points back inside, so subtracting the damped amount
        // puts part of the pull back.
        if (off.x != 0) pos.x -= RubberDelta(off.x, view.size().x);
        if (off.y != 0) pos.y -= RubberDelta(off.y, view.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = time().unscaledDeltaTime;
    Bounds view, cb;
    UpdateBounds(view, cb);
    Vec2 off = CalculateOffset(view, cb, {});
    if (!dragging_ && dt > 0 && (!(off == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& p = a == 0 ? pos.x : pos.y;
            float& v = a == 0 ? velocity_.x : velocity_.y;
            float o = a == 0 ? off.x : off.y;
            // Out of bounds the spring takes over from inertia, and it starts with the speed the
            // content already has.
            if (movementType == MovementType::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is about 367 after half a second and 135 after one.
                v *= std::pow(decelerationRate, dt);
                // The decay alone would never reach 0, so speeds below 1 are cut off and the
                // movement ends.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(view, cb, pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    Vec2 now = c->anchoredPosition();
    // Must run before prevPosition_ is updated below. Blending smooths uneven pointer steps, with
    // a weight of about 0.17 at 60 frames per second, and lets the speed fade if the pointer rests
    // before release.
    if (dragging_ && inertia && dt > 0) {
        Vec2 fresh = (now - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_) {
        prevPosition_ = now;
        hasPrev_ = true;
        return;
    }
    if (!(now == prevPosition_)) {
        prevPosition_ = now;
        onValueChanged.Invoke(normalizedPosition());
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds view, cb;
    UpdateBounds(view, cb);
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        float vmin = a == 0 ? view.min.x : view.min.y, cmin = a == 0 ? cb.min.x : cb.min.y;
        float hidden = (a == 0 ? cb.size().x - view.size().x : cb.size().y - view.size().y);
        // The share of the hidden length lying before the view's min edge: content from -50 to 250
        // in a view of 0 to 100 gives 50 / 200 = 0.25. It leaves 0..1 while the content is pulled
        // past an end. With nothing hidden the division is avoided.
        float n = hidden <= 0.001f ? (vmin > cmin + 0.001f ? 1.0f : 0.0f) : (vmin - cmin) / hidden;
        (a == 0 ? out.x : out.y) = n;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Bounds view, cb;
    UpdateBounds(view, cb);
    float hidden = axis == 0 ? cb.size().x - view.size().x : cb.size().y - view.size().y;
    float vmin = axis == 0 ? view.min.x : view.min.y, cmin = axis == 0 ? cb.min.x : cb.min.y;
    // The inverse of normalizedPosition: where the content's min edge has to be. With 200 hidden
    // and the view starting at 0, a value of 0.25 puts it at -50.
    float target = vmin - value * hidden;
    Vec2 ap = c->anchoredPosition();
    float& comp = axis == 0 ? ap.x : ap.y;
    float delta = target - cmin;
    if (std::fabs(delta) < 0.01f) return;
    comp += delta;
    // Written directly, so a position set from code also works on an axis closed to dragging.
    // LateUpdate raises the event later.
    c->SetAnchoredPosition(ap);
    velocity_ = {};
}

}  // namespace tv
