#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace tv {

/// Lets an animation event remove its object.
class SelfDestroy : public Behaviour {
public:
    void SelfDestroyMeth() { Destroy(gameObject()); }
};

}  // namespace tv
