#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class GameObject;
class Slider;
class Text;
class Toggle;
class ToggleGroup;

/// The developer panel: sliders and toggles that edit the global tunables while the game
/// runs. It sits on the panel's own object: showing the panel reads the tunables into
/// the controls, hiding it (or the scene going, or the window closing) stores them.
class DeveloperSettings : public Behaviour {
public:
    Ref<Slider> ballSpeedSlider, camSpeedSlider, stepToColorSlider;
    Ref<Text> ballSpeedTxt, camSpeedTxt, stepToColorTxt;
    Ref<ToggleGroup> controlsTglGroup;
    Ref<Toggle> rectTgl, lineRestrTgl, lineFreeTgl;
    Ref<Toggle> settingsOnTgl, restrictCamTgl;
    Ref<GameObject> settingsPanel;
    Ref<GameObject> settingsBlocker;

    void Open();
    void Close();
    void BallSpeedSliderChanged();
    void CamSpeedSliderChanged();
    void StepToColorSliderChanged();
    void ToggleRectChanged();
    void ToggleLineRestChanged();
    void ToggleLineFreeChanged();
    void ToggleSettingsOnChanged();
    void ToggleCamRestrictedChanged();

    /// "{0:0.00}" and "{0:00}" as the labels write them.
    static std::string TwoDecimals(float v);
    static std::string TwoDigits(float v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Shown();
    void Store();
    bool shown_ = false;
};

}  // namespace tv
