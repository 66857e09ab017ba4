#pragma once
#include "colouring/view/TapTracker.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace tv {

class ColliderFieldCol;
class GraphicRaycaster;

/// The collider-field side of tap picking. As a fallback (method 3) it remembers where a
/// tap met the picture's mapper and asks the field there when no area image took the
/// tap; on its own (method 2) it asks the field on every tap.
class OverlapCast : public Behaviour {
public:
    Ref<GraphicRaycaster> m_Raycaster;
    Vec2 savedLocalPos;
    bool hasSavedPos = false;
    Ref<ColliderFieldCol> colliderField;
    /// Percent of the field the tap circle covers (methods 1 and 3; method 2 sets it).
    float clickSizePerc = 0.1f;
    bool enableAutoCast = false;
    bool enableOutsideCast = true;

    /// `pointer` in screen pixels, y up.
    void SaveDataForOverlapCheck(const RaycastResult& hit, Vec2 pointer);
    void DoOverlapCheckWithSavedPos();

protected:
    void Awake() override;
    void Update() override;

private:
    TapTracker taps_;
};

}  // namespace tv
