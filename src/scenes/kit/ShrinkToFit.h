#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class RectTransform;

/// Scales a row down (never up) so the width its layout asks for fits the width of
/// `area`: a row of many buttons still shows them all, a little smaller.
class ShrinkToFit : public Behaviour {
public:
    Ref<RectTransform> area;

protected:
    void LateUpdate() override;
};

}  // namespace tv
