#pragma once
#include "engine/core/Behaviour.h"

namespace tv {

/// Overrides what a layout group reads from an element: any value >= 0 wins
/// over what the element's graphic or layout group would say.
class LayoutElement : public Behaviour {
public:
    LayoutElement() { SetWantsFrameCallbacks(false); }
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace tv
