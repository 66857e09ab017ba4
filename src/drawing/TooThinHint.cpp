/*
 * Grows and fades a sprite over `seconds` of unscaled time, then destroys its own game object.
 */
#include "drawing/TooThinHint.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tv {

void TooThinHint::Update() {
    elapsed_ += static_cast<float>(time().unscaledDeltaTime);
    const float t = seconds > 0 ? std::min(elapsed_ / seconds, 1.0f) : 1;
    // Quadratic ease-out: t = 0.5 gives 0.75, so with the default scales s is already 1.025.
    const float ease = 1 - (1 - t) * (1 - t);
    const float s = fromScale + (toScale - fromScale) * ease;
    transform()->SetLocalScale({s, s, 1});
    if (SpriteRenderer* sr = sprite.get()) sr->SetColor(sr->color().WithAlpha(1 - t));
    if (t >= 1) Destroy(gameObject());
}

}  // namespace tv
