#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class LevelTutorial;

/// Tells the in-game tutorial when the ball first touches this collider.
class LineColliderInformer : public Behaviour {
public:
    bool triggered = false;
    Ref<LevelTutorial> nTutorial;

protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace tv
