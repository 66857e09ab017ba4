#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class HudText;

/// The in-game panels.
///
/// Still lacks: the game-over, continue and no-video panels and their
/// animations; it owns the distance text only.
class UIManager : public Behaviour {
public:
    Ref<HudText> distanceTxt;

    /// With specialText false shows dist followed by " m."; otherwise text as it is.
    void DisplayDistance(int dist, bool specialText, const std::string& text);
};

}  // namespace tv
