#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Star;

/// Authoring tool: applies glow settings to every star of a set.
class StarsEditing : public Behaviour {
public:
    std::vector<Ref<Star>> stars;
    float specialAlpha = 1;
    float minAlpha = 0.3f, maxAlpha = 0.8f;
    float minV = 0.6f, maxV = 1;

    void SetAllStarsAlpha();
    void SetMinMaxAlpha();
    void SetMinMaxV();
};

}  // namespace tv
