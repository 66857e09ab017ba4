/*
 * Adds up frame time while the timer runs and destroys the object at the limit; the visibility
 * callbacks start and reset the count.
 */
#include "playfield/obstacles/DestroyInvisible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tv {

void DestroyInvisible::Update() {
    if (!timerOn) return;
    timePassed += time().deltaTime;
    if (timePassed >= timeToDestroy) {
        timerOn = false;
        Destroy(gameObject());
    }
}

}  // namespace tv
