/*
 * Converts between anchors, pivot and sizeDelta on one side and the Transform's local position on
 * the other. Sync reads in a move made from outside, and Write pushes the anchored position out;
 * lastWritten_ is how the two tell an outside move from their own. Setters therefore run Sync,
 * change the field, then Write. Rectangles are derived from the parent's on request and not
 * stored, while the neighbouring components and the parent's RectTransform are cached against a
 * signature of the component list.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/CachedLayer.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace tv {

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = Get(go)) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Get(const GameObject* go) {
    if (!go) return nullptr;
    // The class is final: an exact type match is enough and far cheaper than a cross cast.
    for (auto& c : go->components()) {
        Component& comp = *c;
        if (typeid(comp) == typeid(RectTransform) && !comp.IsDestroyRequested()) return static_cast<RectTransform*>(&comp);
    }
    return nullptr;
}

RectTransform::ListKey RectTransform::KeyOf(const GameObject* go) {
    const auto& list = go->components();
    return {list.size(), list.empty() ? ObjectId{} : list.back()->id()};
}

const RectTransform::Parts& RectTransform::parts() const {
    ListKey key = KeyOf(gameObject());
    // Marking a component for destruction does not change the key, so a cached pointer can refer
    // to one until it leaves the list. Readers have to check for that.
    if (!(key == partsKey_)) {
        parts_ = {};
        for (auto& c : gameObject()->components()) {
            Component* p = c.get();
            if (p->IsDestroyRequested() || p == this || p == transform()) continue;
            if (!parts_.element) parts_.element = dynamic_cast<LayoutElement*>(p);
            if (!parts_.group) parts_.group = dynamic_cast<LayoutGroup*>(p);
            if (!parts_.fitter) parts_.fitter = dynamic_cast<ContentSizeFitter*>(p);
            if (!parts_.canvasGroup) parts_.canvasGroup = dynamic_cast<CanvasGroup*>(p);
            if (!parts_.mask) parts_.mask = dynamic_cast<RectMask2D*>(p);
            if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(p);
            if (!parts_.layer) parts_.layer = dynamic_cast<CachedLayer*>(p);
        }
        partsKey_ = key;
    }
    return parts_;
}

void RectTransform::OnAttach() {
    // A Transform offset set before the rectangle existed becomes the anchored
    // position; a fresh element sits on its anchors.
    lastWritten_ = transform()->localPosition().xy();
    // The anchor reference is not subtracted here. As lastWritten_ matches the Transform, Sync
    // keeps this value, and the next Write shifts the Transform by the reference.
    anchoredPosition_ = lastWritten_;
    written_ = true;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    if (!p) return nullptr;
    ListKey key = KeyOf(p->gameObject());
    // Both tests are needed: the pointer catches a new parent, the key catches a RectTransform
    // added to or removed from the same parent.
    if (p != parentT_ || !(key == parentKey_)) {
        parentRt_ = Get(p->gameObject());
        parentT_ = p;
        parentKey_ = key;
    }
    return parentRt_;
}

Rect RectTransform::ParentRectNow() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    // The pivot picks the point between the two anchors: with anchors 0 and 1 and pivot 0.5, it is
    // the middle of the parent.
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Rect RectTransform::RectIn(const Rect& pr) const {
    // A parent 400 wide, anchors 0 to 1 and sizeDelta -20 give a width of 380; with pivot 0.5, x
    // is -190.
    Vec2 s{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Each call climbs the chain of parent rectangles, so code that already knows the parent's
// rectangle should use RectIn.
Rect RectTransform::rect() const { return RectIn(ParentRectNow()); }

Vec2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

void RectTransform::Sync(const Rect& pr) const {
    Vec2 local = transform()->localPosition().xy();
    // A resized parent alone does not trigger this, which is what keeps the anchored position.
    // Anchored at the right edge with -10, an element sits at 90 when that edge is at 100; once
    // the edge moves to 150, Write puts it at 140.
    if (!written_ || !(local == lastWritten_)) {
        // Moved from outside (or never placed by us): that spot is the truth.
        anchoredPosition_ = local - AnchorReference(pr);
        lastWritten_ = local;
        written_ = true;
    }
}

void RectTransform::Write(const Rect& pr) {
    Vec2 want = AnchorReference(pr) + anchoredPosition_;
    Vec3 cur = transform()->localPosition();
    if (!(cur.xy() == want)) transform()->SetLocalPosition({want, cur.z});
    lastWritten_ = want;
    written_ = true;
}

void RectTransform::ApplyIn(const Rect& pr) {
    Sync(pr);
    Write(pr);
}

Vec2 RectTransform::anchoredPosition() const {
    Sync(ParentRectNow());
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Rect pr = ParentRectNow();
    Sync(pr);
    anchoredPosition_ = v;
    Write(pr);
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Rect pr = ParentRectNow();
    // Has to come before the anchors change, because an outside move is converted with the anchors
    // that were in force when it happened.
    Sync(pr);
    anchorMin_ = min;
    anchorMax_ = max;
    Write(pr);
}

void RectTransform::SetPivot(Vec2 v) {
    Rect pr = ParentRectNow();
    Sync(pr);
    pivot_ = v;
    Write(pr);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Rect pr = ParentRectNow();
    Sync(pr);
    sizeDelta_ = v;
    Write(pr);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // offsetMin() also runs Sync, so the fields below are up to date.
    Vec2 off = v - offsetMin();
    Rect pr = ParentRectNow();
    sizeDelta_ -= off;
    // Keeps the upper-right corner still. With width 100, pivot 0.5 and position 0, moving the
    // left offset from -50 to -30 gives width 80 and position 10, so the right offset stays 50.
    anchoredPosition_ += Vec2{off.x * (1 - pivot_.x), off.y * (1 - pivot_.y)};
    Write(pr);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 off = v - offsetMax();
    Rect pr = ParentRectNow();
    sizeDelta_ += off;
    // The mirror case: the pivot's share of the growth moves the position, and the lower-left
    // corner stays.
    anchoredPosition_ += Vec2{off.x * pivot_.x, off.y * pivot_.y};
    Write(pr);
}

void RectTransform::Stretch() {
    Rect pr = ParentRectNow();
    Sync(pr);
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Write(pr);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRectNow();
    Sync(pr);
    int i = static_cast<int>(axis);
    // Anchors 0.25 to 0.75 of a 400 wide parent span 200, so a size of 250 stores a sizeDelta of
    // 50.
    float parentSpan = (i == 0 ? pr.width : pr.height) * (i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y);
    (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - parentSpan;
    Write(pr);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Rect pr = ParentRectNow();
    Sync(pr);
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float anchor = far ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // The anchors now coincide, so sizeDelta is the full size. Right edge, inset 10, size 100
        // and pivot 0.5 give -10 - 50 = -60.
        anchoredPosition_.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Write(pr);
}

void RectTransform::GetLocalCorners(Vec2 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.yMax()};
    out[2] = {r.xMax(), r.yMax()};
    out[3] = {r.xMax(), r.y};
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    GetLocalCorners(out);
    Transform::Affine m = transform()->localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Transform::Affine m = transform()->localToWorld();
    if (!m.Invertible()) return false;  // scaled to nothing: it covers no point
    // Testing in local space makes rotation and scale drop out; points on the border count as
    // inside.
    Vec2 local = m.Inverse().Apply(world);
    Rect r = rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

// Parents go first, since each child needs its parent's new rectangle. Descent stops at a child
// without a RectTransform, and layout groups are not run.
static void ForceChildren(RectTransform* rt, const Rect& parentRect) {
    rt->ApplyIn(parentRect);
    Rect mine = rt->RectIn(parentRect);
    for (Transform* c : rt->transform()->children())
        if (auto* child = RectTransform::Get(c->gameObject())) ForceChildren(child, mine);
}

void RectTransform::ForceUpdate() { ForceChildren(this, ParentRectNow()); }

}  // namespace tv
