#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class ColorNumberIndic;
class Transform;
class UIStageIndic;

/// Flies the newly collected indicators of a panel, one after another, to the counter
/// of paintable colours; each one that lands is counted there. Runs on real time.
class ColorIndicsPanel : public Behaviour {
public:
    std::vector<Ref<UIStageIndic>> uIStageIndics;
    Ref<Transform> destObject;
    /// Where the indicators move while they fly (a layer over the panel's rows).
    Ref<Transform> destHierarchyCloseParent;
    float sendInterval = 0.15f;
    float startDelay = 0.2f;
    float flightSeconds = 1;
    /// How high the flight arcs above the straight line, in canvas units.
    float arc = 80;
    float endScale = 0.6f;
    /// A faint ring of the colour stays where an indicator left its row, so the row
    /// neither closes up nor jumps while the others fly.
    bool keepPlaces = true;
    float placeAlpha = 0.22f;
    Ref<ColorNumberIndic> colorNumberIndic;

    void SendIndicToDestCaller();
    void SetColorNumberIndic(ColorNumberIndic* counter);
    int flying() const { return flying_; }
    int landed() const { return landed_; }
    bool sending() const { return sending_; }

private:
    Routine SendAll();
    void LeavePlace(UIStageIndic& ind);
    Routine Fly(Ref<UIStageIndic> indic);
    int flying_ = 0;
    int landed_ = 0;
    bool sending_ = false;
};

}  // namespace tv
