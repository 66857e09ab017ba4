/*
 * Scales and moves the picture inside its viewport. Pinch and wheel input reach ZoomAbout, which
 * holds one screen point still; ShowArea flies to an area through SetScaleAndCentre, starting from
 * what ViewportCentreLocal reports. Both keep the scale within the view's limits through Clamp.
 * They share fly_, so a zoom by hand ends a flight and a new flight replaces the old one, and they
 * stop the scroll view's own movement.
 */
#include "colouring/view/PictureZoom.h"

#include <algorithm>
#include <cmath>

#include "colouring/ColorArea.h"
#include "colouring/PictureViewTemplate.h"
#include "colouring/view/TapTracker.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"

namespace tv {

float PictureZoom::scale() const {
    UIPictureColorizer* v = view.get();
    RectTransform* rt = v ? v->myRectTransform.get() : nullptr;
    return rt ? rt->transform()->localScale().x : 1;
}

// With a maximum of (4, 3), a scale of 3.5 is over one axis and becomes 3. The minimum is tested
// last, so it wins if the limits cross.
float PictureZoom::Clamp(float s) const {
    UIPictureColorizer* v = view.get();
    if (!v) return s;
    // Over the largest or under the smallest allowed, it becomes that limit.
    if (s > v->maxScale.x || s > v->maxScale.y) s = std::min(v->maxScale.x, v->maxScale.y);
    if (s < v->minScale.x || s < v->minScale.y) s = std::max(v->minScale.x, v->minScale.y);
    return s;
}

void PictureZoom::ZoomAbout(Vec2 screenUp, float factor) {
    UIPictureColorizer* v = view.get();
    RectTransform* rt = v ? v->myRectTransform.get() : nullptr;
    Transform* parent = rt ? rt->transform()->parent() : nullptr;
    // The negated test also refuses a NaN factor.
    if (!rt || !parent || !(factor > 0)) return;
    const float before = rt->transform()->localScale().x;
    const float after = Clamp(before * factor);
    // At a limit nothing moves, and a flight or scroll in progress goes on.
    if (after == before) return;
    // Keep the point under the fingers (or the pointer) where it is.
    const Vec2 p = parent->InverseTransformPoint(screenUp);
    const Vec2 pos = rt->transform()->localPosition().xy();
    // The distance from the fixed point grows with the scale. With the point at 100, the view at
    // 40 and a zoom from 1 to 2, the view moves to 100 - 60 * 2 = -20.
    const Vec2 moved = p - (p - pos) * (after / before);
    rt->transform()->SetLocalScale({after, after, 1});
    // Applied as a difference, because anchored and local positions may count from different
    // origins.
    rt->SetAnchoredPosition(rt->anchoredPosition() + (moved - pos));
    v->zoomMult = after / before;
    v->zoomedVector = {after, after, 1};
    if (ScrollRect* s = scroll.get()) s->StopMovement();
    fly_.Kill();
}

Vec2 PictureZoom::ViewportCentreLocal() const {
    UIPictureColorizer* v = view.get();
    RectTransform* rt = v ? v->myRectTransform.get() : nullptr;
    RectTransform* frame = viewport.get();
    if (!rt) return {};
    // Without a viewport the view's own origin stands in, so the result is zero.
    Vec2 centre = rt->transform()->localToWorld().Apply({0, 0});
    if (frame) centre = frame->transform()->localToWorld().Apply(frame->rect().center());
    return rt->transform()->InverseTransformPoint(centre);
}

void PictureZoom::SetScaleAndCentre(float s, Vec2 centreLocal) {
    UIPictureColorizer* v = view.get();
    RectTransform* rt = v ? v->myRectTransform.get() : nullptr;
    Transform* parent = rt ? rt->transform()->parent() : nullptr;
    RectTransform* frame = viewport.get();
    if (!rt || !parent) return;
    rt->transform()->SetLocalScale({s, s, 1});
    Vec2 target = {};
    if (frame)
        target =
            parent->InverseTransformPoint(frame->transform()->localToWorld().Apply(frame->rect().center()));
    const Vec2 pos = rt->transform()->localPosition().xy();
    // Solves position + centreLocal * s = target. For a target of 0, a centre at 50 and scale 2,
    // the view goes to -100. Without a viewport the target is the parent's origin.
    const Vec2 wanted = target - centreLocal * s;
    rt->SetAnchoredPosition(rt->anchoredPosition() + (wanted - pos));
}

void PictureZoom::ShowArea(const ColorArea& area, float share, float seconds) {
    UIPictureColorizer* v = view.get();
    RectTransform* rt = v ? v->myRectTransform.get() : nullptr;
    RectTransform* frame = viewport.get();
    if (!rt || !frame) return;
    // An area without a RectTransform is a point of no size: the flight centres on it and leaves
    // the zoom as it is, within the limits.
    Rect r{area.transform()->localPosition().x, area.transform()->localPosition().y, 0, 0};
    if (RectTransform* art = RectTransform::Get(area.gameObject())) {
        const Vec2 c = art->transform()->localPosition().xy();
        const Vec2 size = art->sizeDelta();
        r = Rect(c.x - size.x / 2, c.y - size.y / 2, size.x, size.y);
    }
    // The frame's size in the view's parent units.
    const Rect f = frame->rect();
    const float side = std::max(r.width, r.height);
    // The longer side of the area fills `share` of the frame's shorter side. With a share of 0.5,
    // a frame of 800 by 600 and an area 100 long, the scale is 3.
    const float fit = side > 0 ? share * std::min(f.width, f.height) / side : scale();
    const float from = scale();
    // Nearer only: a player zoomed further in keeps that zoom.
    const float to = Clamp(std::max(from, fit));
    const Vec2 start = ViewportCentreLocal();
    const Vec2 end = r.center();
    if (ScrollRect* s = scroll.get()) s->StopMovement();
    fly_.Kill();
    TweenManager* tweens = engine().Get<TweenManager>();
    if (!tweens || seconds <= 0) {
        SetScaleAndCentre(to, end);
        return;
    }
    Ref<PictureZoom> self = this;
    fly_ = tweens->Value(this, 0, 1, seconds, [self, from, to, start, end](float t) {
        // The tween can outlive this object, so each step looks it up again.
        PictureZoom* z = self.get();
        if (!z) return;
        // Scale moves geometrically, so the zoom feels even all the way.
        const float s = from * std::pow(to / from, t);
        // Halfway from scale 1 to 4 the scale is 2, not 2.5, while the centre moves in a straight
        // line.
        z->SetScaleAndCentre(s, Vec2::Lerp(start, end, t));
        if (ScrollRect* sc = z->scroll.get()) sc->StopMovement();
    });
    fly_.SetEase(Ease::InOutQuad);
}

void PictureZoom::Update() {
    UIPictureColorizer* v = view.get();
    Input* input = engine().Get<Input>();
    if (!v || !input || !v->zoomingAllowed) return;
    v->fingerCount = input->touchCount();
    const float pinch = input->pinchScale();
    const bool twoFingers = input->touchCount() >= 2;
    // The moves a zoom makes are no fling: the scroll view must not carry them on.
    if (pinching_ && !twoFingers)
        if (ScrollRect* s = scroll.get()) s->StopMovement();
    // Stored after the test above, which needs the state of the frame before.
    pinching_ = twoFingers;
    if (pinch != 1 && twoFingers) {
        const Touch& a = input->GetTouch(0);
        const Touch& b = input->GetTouch(1);
        const Screen* screen = engine().Get<Screen>();
        const float h = screen ? static_cast<float>(screen->height()) : input->screenSize().y;
        const Vec2 mid = (a.position + b.position) * 0.5f;
        // Touches count y down and ZoomAbout wants y up: 200 on a screen 1000 high becomes 800.
        ZoomAbout({mid.x, h - mid.y}, pinch);
        return;
    }
    const float wheel = input->mouseScrollDelta().y;
    if (wheel != 0) {
        const Vec2 at = TapTracker::PointerUp(engine());
        if (RectTransform* frame = viewport.get()) {
            const Vec2 local = frame->transform()->InverseTransformPoint(at);
            // The wheel counts only over the viewport, so scrolling elsewhere does not zoom.
            if (!frame->rect().Contains(local)) return;
        }
        // Each step multiplies, so turning back undoes it: with a wheelStep of 1.1, two steps give
        // 1.21 and two back return to 1, unless a limit cut in.
        ZoomAbout(at, std::pow(wheelStep, wheel));
    }
}

}  // namespace tv
