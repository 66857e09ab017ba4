#include "playfield/obstacles/Wave.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tv {

void Wave::Start() {
    if (Transform* t = offsetTransform.get()) offsetPosition = t->position();
}

void Wave::Update() {
    // The z part of the lock's rotation as a quaternion about the view axis.
    const float q = lockPos ? std::sin(lockPos->localRotation() * kDeg2Rad / 2) : 0;
    const float y0 = transform()->position().y;
    const float t = static_cast<float>(time().time);
    for (const Ref<Transform>& r : lineThings) {
        Transform* thing = r.get();
        if (!thing) continue;
        const float x = thing->position().x;
        thing->SetPosition({x, y0 + kAmplitude * std::sin(f2 * (q + kPi) * (offsetPosition.x - x + t)), 0});
    }
}

}  // namespace tv
