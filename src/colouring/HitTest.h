#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class RawImage;
class RectTransform;

/// The alpha of an image, kept on the CPU for pixel hit tests (an atlas page holds many
/// areas; each area looks at its own rectangle of it).
struct AlphaMask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;  // rows top to bottom
    uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : alpha[static_cast<size_t>(y) * width + x];
    }
};

/// An area's pixel hit test: a tap counts when the area's image is opaque enough at the
/// tapped pixel. The image is the area's rectangle `pixelRect` (x, y of its top-left
/// corner, y down) of the mask; without a mask the whole rectangle counts as opaque.
class HitTest : public Behaviour {
public:
    float minHit = 0.1f;
    bool interactable = false;
    std::function<void()> clickEvent;
    Ref<RectTransform> myRT;
    Ref<RawImage> myRawImage;
    std::shared_ptr<const AlphaMask> mask;
    Rect pixelRect;

    /// `pointer` in screen pixels, y up. Runs the click action and says true on a hit.
    bool ClickOnImage(Vec2 pointer);
    /// The pixel a local point (from the rectangle's centre) falls on, as the test reads it.
    static void PixelFor(Vec2 local, Vec2 rectSize, int w, int h, int& column, int& row);
    void SetInteractable(bool b) { interactable = b; }
    void SetClickEvenet(std::function<void()> action) { clickEvent = std::move(action); }

protected:
    void Awake() override;
};

}  // namespace tv
