/*
 * Passes a collider's entry on to LevelTutorial, filtered by tag and a one-time flag.
 */
#include "tutorial/TutorialTriggerZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "session/LevelTutorial.h"

namespace tv {

void TutorialTriggerZone::OnTriggerEnter2D(Collider2D* other) {
    if (trigerred || !other || !other->CompareTag("Dot")) return;
    Log::Info("tutorial trigger: " + gameObject()->name());
    // Set before the call, so an entry during it is ignored.
    trigerred = true;
    if (LevelTutorial* t = nTutorial.get()) t->IncrementTutorialMeth(0);
}

}  // namespace tv
