#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class RectTransform;

/// Centres an element on a screen wider than 9:16 (a tablet): on its first frame its
/// horizontal anchors go to the middle and its width to `maxRectX`, its height and
/// vertical placement unchanged. On 9:16 and taller screens it does nothing.
class ChangeAnchor : public Behaviour {
public:
    /// The element; null: this object's own rectangle.
    Ref<RectTransform> myRT;
    /// The width on wide screens, in canvas units.
    float maxRectX = 1080;

    /// Applies the rule for a screen of this many pixels; true when it changed the element.
    bool Apply(int screenWidth, int screenHeight);

protected:
    void Start() override;
};

}  // namespace tv
