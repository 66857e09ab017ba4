#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;
class StageInLevel;

/// The older level grid's stage panel: one entry per stage of the picture it is given.
class StageSelectionPanel : public Behaviour {
public:
    std::vector<Ref<StageInLevel>> levelStages;
    std::shared_ptr<const Colorizer> myColorizer;

    /// Stores the picture and hands it to every entry, which refreshes its dots.
    void SetColorizer(std::shared_ptr<const Colorizer> colorizer);
};

}  // namespace tv
