/*
 * Latches on the first collision with an object tagged Dot, then either advances the tutorial or,
 * when no tutorial is set, deactivates its own object.
 */
#include "drawing/LineColliderInformer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "session/LevelTutorial.h"

namespace tv {

void LineColliderInformer::OnCollisionEnter2D(const Collision2D& collision) {
    if (triggered) return;
    GameObject* other = collision.gameObject.get();
    if (!other || !other->CompareTag("Dot")) return;
    triggered = true;
    if (LevelTutorial* t = nTutorial.get())
        t->IncrementTutorialMeth(0);
    else
        gameObject()->SetActive(false);
}

}  // namespace tv
