/*
 * Passes a press to the linked area; without one, nothing happens.
 */
#include "colouring/DummyCACollider.h"

#include "colouring/ColorArea.h"

namespace tv {

void DummyCACollider::Press() {
    if (ColorArea* a = colorArea.get()) a->MyCADummyPressed();
}

}  // namespace tv
