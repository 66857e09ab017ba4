#pragma once
#include "session/ControlType.h"
#include "session/GlobalData.h"

namespace tv {

class SettingsStore;

/// Gives the game's tunable values their defaults on a first start and loads the
/// stored values into GlobalData. Runs at every start, before any scene wakes.
struct SettingsInitializer {
    static constexpr float defaultBallSpeed = 2.0f;
    static constexpr float defaultCamSpeed = 0.6f;
    static constexpr int defaultStepToColor = 5;
    static constexpr ControlType defaultControlType = GlobalData::kDefaultControlType;

    /// Stores the default of each of the four keys that is missing (present keys are
    /// left alone), then GlobalData::InitializeSettings.
    static void Initialize(SettingsStore& store);
};

}  // namespace tv
