#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class HudText;

/// The in-game texts: distance, score and held stars.
class UIManager : public Behaviour {
public:
    Ref<HudText> distanceTxt;
    Ref<HudText> scoreTxt;
    Ref<HudText> starCountTxt;

    /// With specialText false shows dist followed by " m."; otherwise text as it is.
    void DisplayDistance(int dist, bool specialText, const std::string& text);
    void DisplayScore(int score);
    void UpdateStarCount(int count);
    void HideScoreCounter();
};

}  // namespace tv
