#pragma once
#include <string>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Text;

/// The header of the stage-passed panel: one text when every colour of the level was
/// collected, another when some are missing.
class HeaderLevelPassed : public Behaviour {
public:
    Ref<Text> myText;
    std::string passedWithAllColors = "Perfect!";
    std::string passedWithoutAllColrs = "Level passed";

    void SetMe(const std::vector<ColorIndex>& ciList);
};

}  // namespace tv
