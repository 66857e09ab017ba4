#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;
class StageColorIndicator;

/// One stage entry of the older level grid's stage panel: its colour dots say which of
/// the picture's colours are done. Choosing the stage is the level manager's PlayGame.
class StageInLevel : public Behaviour {
public:
    int stageIndex = 0;
    std::vector<Ref<StageColorIndicator>> colorIndicators;
    std::shared_ptr<const Colorizer> myColorizer;

    void SetMyColorizer(std::shared_ptr<const Colorizer> colorizer);
    /// Every dot whose index is a colour entry of the picture shows whether it is done, in its
    /// colour; dots with an index the picture has not are left as they are.
    void CheckColorIndicators();
};

}  // namespace tv
