/*
 * Passes the entries and exits of colliders tagged "Dot" on to the box's ColliderMaker, which
 * counts them while its walls are still soft.
 */
#include "drawing/BoxEdgeTrigger.h"

#include "drawing/ColliderMaker.h"
#include "engine/physics/Collider2D.h"

namespace tv {

void BoxEdgeTrigger::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag("Dot")) return;
    if (ColliderMaker* m = colliderMaker.get()) m->DotEnterdTrigger();
}

void BoxEdgeTrigger::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->CompareTag("Dot")) return;
    if (ColliderMaker* m = colliderMaker.get()) m->DotExitedTrigger();
}

}  // namespace tv
