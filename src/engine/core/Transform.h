#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tv {

/// Position, rotation about the view axis (degrees, counter-clockwise) and 3D
/// scale, relative to the parent. Every GameObject has exactly one.
///
/// The world matrix is kept until the transform or one of its parents changes, so
/// reading positions is cheap; worldVersion() tells whether it changed since it was
/// last looked at (physics skips colliders that did not move).
class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Invalidate();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Invalidate();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Invalidate();
    }

    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotation() const;
    void SetRotation(float degrees);
    /// Product of the scales up the hierarchy (exact without skew).
    Vec3 lossyScale() const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 localDir) const;  // rotation only
    /// The local "up" (+y) and "right" (+x) axes in world space.
    Vec2 up() const { return TransformDirection({0, 1}); }
    Vec2 right() const { return TransformDirection({1, 0}); }

    Transform* parent() const { return parent_; }
    /// worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;  // direct children, then "a/b" paths
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    /// 2D affine: world = M * local, M = [a c tx; b d ty].
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0, sz = 1;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine operator*(const Affine& o) const;
        /// Identity when the matrix is not Invertible() (a scale collapsed to zero).
        Affine Inverse() const;
        bool Invertible() const;
    };
    Affine localToWorld() const { return World(); }
    /// This transform's own placement relative to its parent.
    Affine LocalMatrix() const;
    /// Changes (after a read of the world matrix) whenever the world placement may
    /// have changed since the previous read: compare two values, never their size.
    uint32_t worldVersion() const {
        World();
        return worldVersion_;
    }

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    const Affine& World() const;
    /// Marks this transform and everything under it as moved.
    void Invalidate();

    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;  // hierarchy links are kept consistent by the engine
    std::vector<Transform*> children_;
    // A valid world matrix needs a valid one above it, so a stale transform has a
    // stale subtree and invalidating can stop there.
    mutable Affine world_;
    mutable bool worldValid_ = false;
    mutable uint32_t worldVersion_ = 0;
};

}  // namespace tv
