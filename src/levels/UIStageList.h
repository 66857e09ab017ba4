#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;
class UIStage;

/// The older level panel's list of a picture's stages: a slot per stage; slots beyond the
/// picture's stages are hidden.
class UIStageList : public Behaviour {
public:
    std::vector<Ref<UIStage>> uiStages;
    std::shared_ptr<const Colorizer> myColorizer;

    void SetUIStages();
};

}  // namespace tv
