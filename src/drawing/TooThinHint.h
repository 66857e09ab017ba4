#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class SpriteRenderer;

/// The mark a rejected box leaves at its corner: a ring that swells and fades out,
/// then goes.
class TooThinHint : public Behaviour {
public:
    Ref<SpriteRenderer> sprite;
    float seconds = 0.7f;
    float fromScale = 0.5f, toScale = 1.2f;

protected:
    void Update() override;

private:
    float elapsed_ = 0;
};

}  // namespace tv
