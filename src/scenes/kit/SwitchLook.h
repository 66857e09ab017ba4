#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Graphic;
class RectTransform;
class Toggle;

/// The look of an on/off switch: the knob slides to its side and the track takes the
/// on or off colour, easing over `seconds` of real time whichever way the toggle went.
class SwitchLook : public Behaviour {
public:
    Ref<Toggle> toggle;
    Ref<RectTransform> knob;
    Ref<Graphic> track;
    Color onColor{0.29f, 0.62f, 1, 1};
    Color offColor{0.3f, 0.33f, 0.45f, 1};
    float travel = 40;  ///< the knob's distance from the centre at either end
    float seconds = 0.14f;

    /// 0 off .. 1 on, as drawn now.
    float position() const { return pos_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    float pos_ = 0;
};

}  // namespace tv
