#pragma once
#include <string>

namespace tv {

/// The colouring's shared tuning: the view's animation times and the tap-picking method,
/// read wherever they are needed. The game runs on these initial values; the colouring
/// tuning panel may change them and keep them in the settings store under the keys below.
class ColoringTestManager {
public:
    static float totalSlowColorTime;   // seconds a replay of all painted areas is meant to take
    static float maxSlowColPause;      // longest pause between two areas of the replay
    static float slowColOnePieceTime;  // seconds one area takes to fade to its colour in the replay
    static float colorManualTime;  // seconds one area takes to change colour when painted or (un)highlighted
    static int colorizingMethod;   // tap picking: 1 pixel test, 2 collider field, 3 (and others) both
    static int sensitivity;        // method 2's tap circle: x 0.002 gives the percentage of the field

    static const std::string totalSlowColorTimePPS;
    static const std::string maxPauseSlowColorPPS;
    static const std::string slowCol1PiecePPS;
    static const std::string colorManualTimePPS;
    static const std::string lastSensSliderPPS;
    static const std::string lastToggleMPPS;
    static const std::string firstLaunchWasPPS;

    /// Back to the initial values (tests, and the panel's reset).
    static void ResetTuning();
    /// Method 2's share of the field for the tap circle: sensitivity x 0.002 percent.
    static float AutoCastClickSizePerc() { return static_cast<float>(sensitivity) * 0.002f; }
};

}  // namespace tv
