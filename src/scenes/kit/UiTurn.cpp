#include "scenes/kit/UiTurn.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tv {

void UiTurn::Update() {
    transform()->SetLocalRotation(transform()->localRotation() + degreesPerSecond * time().unscaledDeltaTime);
}

void UiTurn::OnDisable() {
    // At rest the element stands upright.
    transform()->SetLocalRotation(0);
}

}  // namespace tv
