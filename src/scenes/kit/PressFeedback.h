#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Selectable;
class Transform;

/// A control's press felt as well as seen: while the pointer holds it down, its visual
/// part shrinks a little and springs back on release. Real time, so it also works
/// in a paused game. The hit area stays put, so a press at the edge still counts.
class PressFeedback : public Behaviour {
public:
    Ref<Selectable> control;
    Ref<Transform> visual;
    float pressScale = 0.94f;
    float pressSeconds = 0.07f;
    float releaseSeconds = 0.16f;

    float currentScale() const { return scale_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    float scale_ = 1;
};

}  // namespace tv
