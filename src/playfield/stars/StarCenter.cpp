/*
 * Turns the core by rotationSpeed times the frame time, independent of frame rate, once isRotate
 * is set.
 */
#include "playfield/stars/StarCenter.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tv {

void StarCenter::Update() {
    if (!isRotate) return;
    transform()->SetLocalRotation(transform()->localRotation() + rotationSpeed * time().deltaTime);
}

}  // namespace tv
