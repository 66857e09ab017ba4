#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;
class GameObject;
class SettingsStore;
class Slider;
class Text;
class Toggle;
class ToggleGroup;

/// The colouring's shared tuning: the view's animation times and the tap-picking method,
/// read wherever they are needed. The game runs on these initial values; the colouring
/// tuning panel (this behaviour, in its own scene) changes them, keeps them in the
/// settings store under the keys below and loads them back, and resets its test
/// pictures to every colour collected and nothing painted.
class ColoringTestManager : public Behaviour {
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
    /// The four times as the store keeps them: shortest text that reads back the same.
    static std::string FloatText(float v);
    static bool ParseFloat(const std::string& text, float& out);

    // The panel.
    std::vector<std::shared_ptr<Colorizer>> testColorizers;
    /// The test pictures' views, by the name of their template ("ColPicUI/<name>").
    std::vector<std::string> testColPicUIs;
    Ref<GameObject> blockPanel;
    Ref<Slider> sensitivitySlider;
    Ref<Text> sensitivityText;
    Ref<Slider> slowTotalWholeSlider, slowTotalDecSlider;
    Ref<Text> slowTotalText;
    Ref<Slider> maxPauseSlider, onePieceSlider, manualTimeSlider;
    Ref<Text> maxPauseText, onePieceText, manualTimeText;
    Ref<Toggle> toggleM1, toggleM2, toggleM3;
    Ref<ToggleGroup> toggleGroup;
    std::vector<Ref<Toggle>> colorMethodToggles;
    float totalSlowColorTimeWhole = 3;
    float totalSlowColorTimeDec = 0.2f;

    /// The panel's first frame: the four times from the store, shown on the sliders.
    void Init2();
    void Init();
    void SliderValueChanged();
    void SlowTotalWholeSldChanged();
    void SlowTotalDecSldChanged();
    void SlowColorMaxPauseSldChanged();
    void SlowColor1PiecSldChanged();
    void ColorManualTimeSldChanged();
    void ToglleM1() { colorizingMethod = 1; }
    void ToglleM2() { colorizingMethod = 2; }
    void ToglleM3() { colorizingMethod = 3; }
    /// Stores the four times as text.
    void SaveSettings();
    void MakeAllColorsCollected();
    void ResetColoringProgress();
    void FirstLaunch();
    void TurnOnBlcokPanel();
    void TurnOffBlockPanel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    SettingsStore* Store() const;
    void ShowTimes();
};

}  // namespace tv
