#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class LevelTutorial;

/// A marked place of the tutorial field: the first time the ball enters it, the
/// tutorial moves on. Later visits do nothing.
class TutorialTriggerZone : public Behaviour {
public:
    Ref<LevelTutorial> nTutorial;
    bool trigerred = false;

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace tv
