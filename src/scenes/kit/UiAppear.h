#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class CanvasGroup;
class RectTransform;

/// Brings an element in when its scene starts: after `delay` it fades in and grows from
/// `fromScale` (with a small overshoot) and rises by `rise`, all within `seconds` of real time.
class UiAppear : public Behaviour {
public:
    Ref<CanvasGroup> group;
    float delay = 0;
    float seconds = 0.45f;
    float fromScale = 0.9f;
    float rise = 0;  ///< canvas units it travels up into place

    bool done() const { return done_; }

    /// Sets `rt` up to appear so: hidden (a canvas group at alpha 0) until its turn.
    static UiAppear* Add(RectTransform* rt, float seconds, float delay, float fromScale, float rise);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(float t);
    float clock_ = 0;
    float homeY_ = 0;
    bool done_ = false;
};

}  // namespace tv
