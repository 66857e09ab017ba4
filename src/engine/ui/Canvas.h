#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"

namespace tv {

class CachedLayer;
class Engine;
class Graphic;
class RectTransform;

/// A screen-space UI root, drawn over the world. Canvases draw in ascending
/// `sortingOrder` (equal orders keep the order they were enabled in); inside a
/// canvas, elements draw in hierarchy order, parents before children. A canvas
/// inside another canvas is just part of its parent's hierarchy.
///
/// The canvas drives its own RectTransform: it covers the screen, in canvas units
/// of screen pixels ÷ scaleFactor (a CanvasScaler sets the factor).
class Canvas : public Behaviour {
public:
    Canvas();
    int sortingOrder = 0;

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1.0f; }
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;

    /// Runs the layout pass of every canvas now (positions, sizes, layout groups),
    /// as the frame's layout step would.
    static void ForceUpdateCanvases(Engine& engine);

    /// One drawable of the last layout pass, in draw order.
    struct Entry {
        Ref<Graphic> graphic;
        Transform::Affine world;  ///< element local -> screen pixels (y up)
        Rect rect;                ///< the element's rectangle, local
        ScreenRect clip;          ///< y-down pixels; meaningful when clipped
        bool clipped = false;
        float alpha = 1;          ///< product of canvas groups above
        bool blocksRaycasts = true;
        int depth = 0;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    /// A cached layer's graphics among the entries: [begin, end).
    struct Layer {
        Ref<CachedLayer> layer;
        size_t begin = 0, end = 0;
    };
    const std::vector<Layer>& layers() const { return layers_; }

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    float scaleFactor_ = 1;
    std::vector<Entry> entries_;
    std::vector<Layer> layers_;
    uint64_t enableSerial_ = 0;
};

}  // namespace tv
