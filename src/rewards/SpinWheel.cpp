/*
 * Turns a wheel to a random item on a key press. Update draws the turns, the item and the curve,
 * then hands them to a routine that moves the wheel frame by frame and records the prize at the
 * end.
 */
#include "rewards/SpinWheel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace tv {

void SpinWheel::Start() {
    // Whole degrees: 8 prizes give 45 each. The empty case avoids a division by zero.
    anglePerItem = prize.empty() ? 0 : 360 / static_cast<int>(prize.size());
}

void SpinWheel::Update() {
    Input* input = engine().Get<Input>();
    if (spinning || prize.empty() || !input || !input->GetKeyDown(KeyCode::Space)) return;
    Random& random = engine().random();
    randomTime = random.Range(1, 4);
    itemNumber = random.Range(0, static_cast<int>(prize.size()));
    const Ease curve =
        animationCurves.empty()
            ? Ease::Linear
            : animationCurves[static_cast<size_t>(random.Range(0, static_cast<int>(animationCurves.size())))];
    // With 8 prizes, item 3 and 2 turns this is 45 * 3 + 720 = 855 degrees.
    const float maxAngle = static_cast<float>(anglePerItem * itemNumber + randomTime * 360);
    StartRoutine(SpinTheWheel(static_cast<float>(randomTime) * 5, maxAngle, curve));
}

Routine SpinWheel::SpinTheWheel(float seconds, float maxAngle, Ease curve) {
    spinning = true;
    Transform* t = transformToSpin.get();
    const float start = t ? t->localRotation() : 0.0f;
    const float way = maxAngle - start;
    float timer = 0;
    while (timer < seconds) {
        if (Transform* now = transformToSpin.get())
            now->SetLocalRotation(start + way * EaseValue(curve, timer / seconds));
        co_await NextFrame{};
        // Twice the frame time: the spin takes half its nominal length.
        timer += 2 * time().deltaTime;
    }
    // The loop ends without drawing its last point, so the exact angle is set here.
    if (Transform* now = transformToSpin.get()) now->SetLocalRotation(maxAngle);
    lastPrize = prize[static_cast<size_t>(itemNumber)];
    Log::Info("Prize: " + std::to_string(lastPrize));
    spinning = false;
}

}  // namespace tv
