/*
 * Holds each object's local pose and derives its world matrix on demand. World caches the result,
 * and Invalidate clears the cache down the tree when a pose or parent changes. World rotation and
 * scale are not read from the matrix but gathered by walking up the parents. Reparenting also
 * moves a subtree into the new parent's scene, and sibling order comes from the child list or, for
 * roots, from the scene's object list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace tv {

// The result applies o first and then this, so a parent goes on the left. Depth is kept apart from
// the 2D part: a parent with z 2 and sz 3 puts a child at z 1 at 2 + 3 * 1 = 5.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.z = z + sz * o.z;
    r.sz = sz * o.sz;
    return r;
}

// Without shear the determinant is the product of both scales: 0.001 on each axis gives 1e-6 and
// passes, 1e-7 on each gives 1e-14 and counts as collapsed.
bool Transform::Affine::Invertible() const { return !(std::fabs(a * d - b * c) < 1e-12f); }

Transform::Affine Transform::Affine::Inverse() const {
    Affine r;
    if (!Invertible()) return r;  // a collapsed scale has no inverse; identity is the safe answer
    float det = a * d - b * c;
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the already inverted 2x2 part, since undoing p' = M p + t gives p = M⁻¹ p' - M⁻¹ t.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = sz != 0 ? 1.0f / sz : 1.0f;
    // For z 2 and sz 4 this gives -0.5 with a factor of 0.25, so world depth 10 maps back to 2.
    r.z = -z * r.sz;
    return r;
}

// Scales first, then rotates, then translates. At 90 degrees with scale (2, 1), the local point
// (1, 0) lands at (0, 2) from the position.
Transform::Affine Transform::LocalMatrix() const {
    float rad = localRotation_ * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.z = localPosition_.z;
    m.sz = localScale_.z;
    return m;
}

const Transform::Affine& Transform::World() const {
    if (!worldValid_) {
        // The recursion makes every ancestor valid before this one, and Invalidate depends on that
        // order.
        world_ = parent_ ? parent_->World() * LocalMatrix() : LocalMatrix();
        worldValid_ = true;
        ++worldVersion_;
    }
    return world_;
}

void Transform::Invalidate() {
    // A node with an invalid cache has no descendant with a valid one, so the subtree can be
    // skipped. This keeps repeated edits cheap.
    if (!worldValid_) return;
    worldValid_ = false;
    for (Transform* c : children_) c->Invalidate();
}

Vec3 Transform::position() const {
    const Affine& m = World();
    return {m.tx, m.ty, m.z};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // Maps the world point into the parent's space. Under a parent with collapsed scale the
    // inverse is the identity, and the point is taken over unchanged.
    Affine inv = parent_->World().Inverse();
    Vec2 l = inv.Apply(p.xy());
    SetLocalPosition({l.x, l.y, inv.z + inv.sz * p.z});
}

// Sums the local angles without wrapping, so 270 under 180 reads as 450.
float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(degrees - (parent_ ? parent_->rotation() : 0.0f));
}

// Multiplies per axis and ignores rotation, so it is only approximate where a rotated child sits
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Vec2 Transform::TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
Vec2 Transform::InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }

// Applies rotation only, so the length of the direction is kept whatever the scale.
Vec2 Transform::TransformDirection(Vec2 dir) const {
    float rad = rotation() * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * dir.x - sn * dir.y, sn * dir.x + cs * dir.y};
}

// A transform counts as its own child here, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    Invalidate();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Warning("SetParent refused: '" + gameObject()->name() + "' cannot become its own descendant");
        return;
    }
    // The world pose has to be read before detaching, because it depends on the old parent.
    Vec3 pos = position();
    float rot = rotation();
    Vec3 scale = lossyScale();
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        // DetachFromParent returns early for a former root, so its cache must be cleared here.
        Invalidate();
        Scene* target = newParent->gameObject()->scene();
        if (target != gameObject()->scene()) {
            // Children live in their parent's scene.
            std::vector<GameObject*> subtree;
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                subtree.push_back(t->gameObject());
                for (Transform* c : t->children_) stack.push_back(c);
            }
            for (GameObject* go : subtree) target->Adopt(go->scene()->Release(go));
        }
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 3 becomes local 2. Under a parent scale of 0 the
        // wanted value is kept as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    engine().RefreshHierarchy(gameObject());
}

// Takes the path one name at a time: "Arm/Hand" looks for Hand below each child named Arm, moving
// on to the next Arm if the first has none. Inactive objects are found too.
Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& sib = parent_->children_;
        return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    auto roots = gameObject()->scene()->RootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (index < 0) index = 0;
    if (parent_) {
        auto& sib = parent_->children_;
        // Taken out before the index is applied, so the index counts the final order: moving A to
        // 1 in A, B, C gives B, A, C. An index past the end means last.
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        size_t at = std::min(static_cast<size_t>(index), sib.size());
        sib.insert(sib.begin() + static_cast<long>(at), this);
        return;
    }
    // Roots are ordered by their place in the scene's object list.
    Scene* scene = gameObject()->scene();
    auto roots = scene->RootObjects();
    std::erase(roots, gameObject());
    size_t at = std::min(static_cast<size_t>(index), roots.size());
    // Null stands for last place in PlaceRootBefore.
    GameObject* before = at < roots.size() ? roots[at] : nullptr;
    scene->PlaceRootBefore(gameObject(), before);
}

}  // namespace tv
