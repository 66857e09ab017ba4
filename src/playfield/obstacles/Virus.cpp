/*
 * Turns the object by its speed times the frame time, so the spin does not depend on the frame
 * rate.
 */
#include "playfield/obstacles/Virus.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tv {

void Virus::Update() {
    transform()->SetLocalRotation(transform()->localRotation() + rotationSpeed * time().deltaTime);
}

}  // namespace tv
