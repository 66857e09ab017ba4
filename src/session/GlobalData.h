#pragma once
#include <string>

#include "session/ControlType.h"

namespace tv {

class SettingsStore;

/// Tunables that live for the whole run: read from the settings store at start,
/// written back by the developer settings panel.
struct GlobalData {
    // Settings-store keys; other parts read and write the same ones.
    static const std::string ballSpeedPPS;
    static const std::string camSpeedPPS;
    static const std::string stepToColorPPS;
    static const std::string controlTypePPS;
    static const std::string restrictCamPPS;
    static const std::string tutorialPassedOncePPS;

    static float ballSpeed;
    static float camSpeed;
    static int stepToColor;
    static ControlType controlType;
    static bool camRestricted;
    static bool tutorialPassed;
    static bool developerSettingsOn;
    static std::string prevSceneName;
    static float pixelSquareCriticalSpeed;

    /// The control type used when none (or no valid one) is stored.
    static constexpr ControlType kDefaultControlType = ControlType::LineFree;

    /// Reads the five persisted settings into the fields above.
    static void InitializeSettings(const SettingsStore& store);
    /// Puts every field back to its value at program start (tests start each case there).
    static void ResetToInitialValues();
};

}  // namespace tv
