#pragma once
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace tv {

class Transform;

/// A spinner for trying wheels out: the space key turns `transformToSpin` one to three
/// whole turns and on to a randomly drawn item, along an easing curve drawn from
/// `animationCurves`, and logs the item's prize.
class SpinWheel : public Behaviour {
public:
    // Scene values.
    std::vector<int> prize;
    std::vector<Ease> animationCurves;  ///< none: linear
    Ref<Transform> transformToSpin;

    // State.
    int anglePerItem = 0;
    int randomTime = 0;  ///< whole turns of this spin, 1 to 3; also its length in 5 s units
    int itemNumber = 0;
    bool spinning = false;
    /// The prize the last spin ended on.
    int lastPrize = 0;

protected:
    void Start() override;
    void Update() override;

private:
    Routine SpinTheWheel(float seconds, float maxAngle, Ease curve);
};

}  // namespace tv
