#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "colouring/Colorizer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class UIStageIndic;

/// One stage slot of the older level panel's detail view: a colour widget per colour
/// entry of the stage, in the colour once it is done, in the inactive colour before;
/// widgets beyond the stage's colours are hidden.
class UIStage : public Behaviour {
public:
    Color stageIndicInactiveColor{0.3f, 0.33f, 0.45f, 1};
    std::vector<Ref<UIStageIndic>> uiStageIndics;
    std::optional<ColorizerStage> stage;
    int stageIndex = 0;
    std::shared_ptr<const Colorizer> colorizer;

    void SetUIStageIndics();
    /// Forgets picture and stage and hides the slot.
    void SetInactive();
};

}  // namespace tv
