/*
 * Links the developer panel's controls to the tunables in GlobalData. Enabling the panel copies
 * the tunables into the controls, the change handlers write straight back to GlobalData, and
 * disabling the panel saves the values to the SettingsStore. Edits therefore reach GlobalData at
 * once, while saving waits until the panel is disabled. Controls that are not set are skipped.
 */
#include "shell/DeveloperSettings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "session/GlobalData.h"

namespace tv {

std::string DeveloperSettings::TwoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string DeveloperSettings::TwoDigits(float v) {
    // Rounded to a whole number, at least two digits ("05", "30", "120", "-05").
    const long n = std::lround(v);
    char buf[32];
    // The minus is written apart because %02ld counts it in the width: -5 would come out as "-5",
    // not "-05".
    std::snprintf(buf, sizeof buf, n < 0 ? "-%02ld" : "%02ld", n < 0 ? -n : n);
    return buf;
}

void DeveloperSettings::Open() {
    if (GameObject* p = settingsPanel.get()) p->SetActive(true);
}

void DeveloperSettings::Close() {
    if (GameObject* p = settingsPanel.get()) p->SetActive(false);
}

void DeveloperSettings::OnEnable() {
    Shown();
}

void DeveloperSettings::OnDisable() {
    // Saves after a showing and clears the flag, so a second disable without a new Shown writes
    // nothing.
    if (shown_) Store();
    shown_ = false;
}

void DeveloperSettings::Shown() {
    shown_ = true;
    if (Slider* s = ballSpeedSlider.get()) s->SetValue(GlobalData::ballSpeed);
    // The slider holds the camera speed as a share of the ball speed: 3 over 4 shows 0.75. A ball
    // speed of 0 shows 0 instead of dividing by it.
    if (Slider* s = camSpeedSlider.get())
        s->SetValue(GlobalData::ballSpeed != 0 ? GlobalData::camSpeed / GlobalData::ballSpeed : 0);
    if (Slider* s = stepToColorSlider.get()) s->SetValue(static_cast<float>(GlobalData::stepToColor));
    // All three are switched off first, so for ControlType::Nothing this code selects none of
    // them.
    for (const Ref<Toggle>& t : {rectTgl, lineRestrTgl, lineFreeTgl})
        if (Toggle* x = t.get()) x->SetIsOn(false);
    switch (GlobalData::controlType) {
        case ControlType::Rect:
            if (Toggle* t = rectTgl.get()) t->SetIsOn(true);
            break;
        case ControlType::LineRest:
            if (Toggle* t = lineRestrTgl.get()) t->SetIsOn(true);
            break;
        case ControlType::LineFree:
            if (Toggle* t = lineFreeTgl.get()) t->SetIsOn(true);
            break;
        case ControlType::Nothing:
            break;
    }
    if (Toggle* t = restrictCamTgl.get()) t->SetIsOn(GlobalData::camRestricted);
    const bool on = GlobalData::developerSettingsOn;
    // The blocker is active while the developer settings are off; ToggleSettingsOnChanged keeps
    // the same rule.
    if (GameObject* b = settingsBlocker.get()) b->SetActive(!on);
    if (Toggle* t = settingsOnTgl.get()) t->SetIsOn(on);
}

void DeveloperSettings::Store() {
    SettingsStore* s = engine().Get<SettingsStore>();
    if (!s) return;
    s->SetFloat(GlobalData::ballSpeedPPS, GlobalData::ballSpeed);
    s->SetFloat(GlobalData::camSpeedPPS, GlobalData::camSpeed);
    s->SetInt(GlobalData::stepToColorPPS, GlobalData::stepToColor);
    // Saved as the text ToString gives, so whatever loads it has to accept those same strings.
    s->SetString(GlobalData::controlTypePPS, ToString(GlobalData::controlType));
    s->SetInt(GlobalData::restrictCamPPS, GlobalData::camRestricted ? 1 : 0);
}

void DeveloperSettings::BallSpeedSliderChanged() {
    Slider* s = ballSpeedSlider.get();
    if (!s) return;
    GlobalData::ballSpeed = s->value();
    if (Text* t = ballSpeedTxt.get()) t->SetText(TwoDecimals(s->value()));
}

void DeveloperSettings::CamSpeedSliderChanged() {
    Slider* s = camSpeedSlider.get();
    if (!s) return;
    // Keeps the product, not the slider's ratio: ball speed 4 and slider 0.5 give 2, and the label
    // reads "50".
    GlobalData::camSpeed = GlobalData::ballSpeed * s->value();
    if (Text* t = camSpeedTxt.get()) t->SetText(TwoDigits(s->value() * 100));
}

void DeveloperSettings::StepToColorSliderChanged() {
    Slider* s = stepToColorSlider.get();
    if (!s) return;
    // The cast drops any fraction, so 3.7 would be kept as 3.
    GlobalData::stepToColor = static_cast<int>(s->value());
    if (Text* t = stepToColorTxt.get()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s->value()));
        t->SetText(buf);
    }
}

void DeveloperSettings::ToggleRectChanged() {
    GlobalData::controlType = ControlType::Rect;
}
void DeveloperSettings::ToggleLineRestChanged() {
    GlobalData::controlType = ControlType::LineRest;
}
void DeveloperSettings::ToggleLineFreeChanged() {
    GlobalData::controlType = ControlType::LineFree;
}

void DeveloperSettings::ToggleSettingsOnChanged() {
    Toggle* t = settingsOnTgl.get();
    if (!t) return;
    GlobalData::developerSettingsOn = t->isOn();
    if (GameObject* b = settingsBlocker.get()) b->SetActive(!t->isOn());
}

void DeveloperSettings::ToggleCamRestrictedChanged() {
    if (Toggle* t = restrictCamTgl.get()) GlobalData::camRestricted = t->isOn();
}

}  // namespace tv
