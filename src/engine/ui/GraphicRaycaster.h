#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace tv {

class Canvas;

/// Lets the event system hit the graphics of the canvas it sits on. Hits come
/// front to back (hierarchy draw order reversed), skipping graphics that are not
/// raycast targets, sit under a canvas group that does not block raycasts, lie
/// outside their clip, or reject the point (an image's alpha threshold).
class GraphicRaycaster : public Behaviour {
public:
    GraphicRaycaster() { SetWantsFrameCallbacks(false); }
    /// Appends the hits at `position` (screen pixels, y up).
    void Raycast(Vec2 position, std::vector<RaycastResult>& out) const;
    Canvas* canvas() const;
};

}  // namespace tv
