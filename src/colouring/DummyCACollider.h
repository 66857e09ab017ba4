#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class ColorArea;

/// An area's proxy in the collider field: a polygon collider shaped like the area, which
/// a tap that missed every area image can still find.
class DummyCACollider : public Behaviour {
public:
    Ref<ColorArea> colorArea;
    bool interactionEnabled = true;  // kept equal to the area's own flag
    int areaIndex = -1;              // the area's position in its view (its myId)

    /// Hands the tap to the area, which paints when it accepts taps.
    void Press();
};

}  // namespace tv
