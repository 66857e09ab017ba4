#include "hud/ObjectivesPanel.h"

#include "colouring/Colorizer.h"
#include "session/TimeCounter.h"

namespace tv {

std::string ObjectivesPanel::GetTargetString(const ColorizerStage& stage) {
    const int target = static_cast<int>(stage.gameTarget);
    switch (stage.gameTargetType) {
        case GameTargetType::Distance: return "Fly " + std::to_string(target) + " meters";
        case GameTargetType::Score: return "Score " + std::to_string(target) + " points";
        case GameTargetType::Time: return "Survive " + TimeCounter::GetTimeString(stage.gameTarget);
    }
    return {};
}

}  // namespace tv
