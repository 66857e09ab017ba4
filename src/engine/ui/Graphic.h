#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include <cstdint>

#include "engine/ui/Canvas.h"

namespace tv {

class Canvas;
class RectTransform;
class UiDraw;

/// FNV-1a over the bytes of plain values: the digest behind Graphic::LookHash.
struct LookDigest {
    uint64_t value = 1469598103934665603ull;
    LookDigest& Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
        return *this;
    }
    template <class T>
    LookDigest& Add(const T& v) {
        return Bytes(&v, sizeof v);
    }
};

/// Base of everything a canvas draws (images, raw images, texts). A graphic is a
/// raycast target unless `raycastTarget` is off.
///
/// The drawn colour is color × tint × the alpha of the canvas groups above:
/// `color` is the element's own (scene value, tweens), `tint` belongs to the
/// control that drives the graphic (a button's state colours), so the two never
/// fight over one field.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    /// Layout: the size this graphic would like (canvas units); -1 means none.
    virtual float preferredWidth() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    /// Makes the element exactly its preferred size.
    void SetNativeSize();

    /// Whether a hit at `local` (in the element's rectangle space) counts.
    virtual bool IsRaycastLocationValid(Vec2 local, const Rect& rect) const;

    /// Appends this graphic's triangles for the entry of the last layout pass.
    virtual void Populate(UiDraw& draw, const Canvas::Entry& entry) = 0;

    /// A digest of everything besides its layout entry that decides what it draws (its
    /// colours here; kinds add their texture, text...). A cached layer draws its graphics
    /// again when this or their entries change.
    virtual uint64_t LookHash() const;

protected:
    Graphic();
    void OnAttach() override;

    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace tv
