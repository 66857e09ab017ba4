#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace tv {

class CachedLayer;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

/// The rectangle of a UI element. It lives beside the object's Transform (the
/// Transform still holds position, rotation and scale): the anchors pick a point
/// or a stretch of the parent's rectangle, the pivot is the point of this
/// rectangle that sits at `anchoredPosition` from the anchors, and `sizeDelta` is
/// the size beyond what the anchors span.
///
/// The Transform's local position is the one truth for where the element is:
/// anchoredPosition is read back from it, so moving the Transform (a tween, a
/// SetParent that keeps world placement) moves the anchored position too. When
/// the parent's rectangle changes size the layout pass (or ForceUpdate) moves the
/// Transform so that the anchored position is kept.
///
/// Units are canvas units; a root canvas maps them to screen pixels, y up.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    /// The object's RectTransform, made on first use.
    static RectTransform* Of(GameObject* go);
    /// The object's RectTransform or null; cheaper than GetComponent.
    static RectTransform* Get(const GameObject* go);

    /// The UI components beside this one, looked up once and again only when
    /// the object's component list changes (the layout pass reads them often).
    struct Parts {
        LayoutElement* element = nullptr;
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        RectMask2D* mask = nullptr;
        Graphic* graphic = nullptr;  ///< the first; one graphic per element
        CachedLayer* layer = nullptr;
    };
    const Parts& parts() const;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    /// Lower-left / upper-right corner offsets from the anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    /// Fills the parent (anchors 0..1, no offsets).
    void Stretch();

    /// Width or height set to `size` whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// This rectangle in its own local space (origin at the pivot).
    Rect rect() const;
    Vec2 size() const;
    /// Corners in world (screen pixel, y up for a root canvas) space:
    /// bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    void GetLocalCorners(Vec2 out[4]) const;
    /// Whether a world point lies inside the (possibly rotated) rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    /// The parent's RectTransform, or null at a root.
    RectTransform* parentRect() const;
    /// Brings this element's and its descendants' Transforms in line with the
    /// current anchors and parent sizes now, instead of waiting for the layout pass.
    void ForceUpdate();

    // Used by the layout pass: the rectangle with a known parent rectangle.
    Rect RectIn(const Rect& parentRect) const;
    void ApplyIn(const Rect& parentRect);

protected:
    void OnAttach() override;

private:
    Rect ParentRectNow() const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    /// Reads the Transform back when someone else moved it.
    void Sync(const Rect& parentRect) const;
    void Write(const Rect& parentRect);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    mutable Vec2 lastWritten_{};
    mutable bool written_ = false;
    // Signature of a component list: its size and the id of its last entry.
    // Components are only appended, so any add or removal changes one of them.
    struct ListKey {
        size_t count = 0;
        ObjectId last;
        bool operator==(const ListKey&) const = default;
    };
    static ListKey KeyOf(const GameObject* go);
    mutable Parts parts_;
    mutable ListKey partsKey_{~size_t{0}, {}};
    mutable const Transform* parentT_ = nullptr;
    mutable RectTransform* parentRt_ = nullptr;
    mutable ListKey parentKey_{~size_t{0}, {}};
};

}  // namespace tv
