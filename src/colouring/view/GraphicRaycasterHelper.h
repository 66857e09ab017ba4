#pragma once
#include <vector>

#include "colouring/view/TapTracker.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace tv {

class GraphicRaycaster;
class OverlapCast;

/// The pixel side of tap picking, on the canvas that shows the picture. When a tap ends
/// while `checkHitsAgainstColorPic` is set, the graphics under it are examined front to
/// back: the first area image that is opaque enough there takes the tap; otherwise the
/// collider field is asked where the tap met the picture (when the overlap caster allows
/// it). A pan or a pinch is no tap, and a control or panel over the picture keeps the
/// tap for itself.
class GraphicRaycasterHelper : public Behaviour {
public:
    Ref<GraphicRaycaster> m_Raycaster;
    bool checkHitsAgainstColorPic = false;
    Ref<OverlapCast> overlapCast;

    void SetOverlapCast(OverlapCast* o);
    /// The examination of one tap at `pointer` (screen pixels, y up); true when it painted
    /// or reached the field.
    bool Examine(Vec2 pointer);

protected:
    void Awake() override;
    void Update() override;

private:
    TapTracker taps_;
    std::vector<RaycastResult> hits_;
};

}  // namespace tv
