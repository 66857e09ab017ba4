/*
 * Holds the settings shared by the whole run as static fields and fills five of them from the
 * settings store. Until InitializeSettings has run, both speeds and stepToColor are 0, so code
 * that needs real values must come after it.
 */
#include "session/GlobalData.h"

#include "engine/io/SettingsStore.h"

namespace tv {

const std::string GlobalData::ballSpeedPPS = "ballSpeedInitial";
const std::string GlobalData::camSpeedPPS = "camSpeedInitial";
const std::string GlobalData::stepToColorPPS = "stepToColor";
const std::string GlobalData::controlTypePPS = "controlType";
const std::string GlobalData::restrictCamPPS = "restrictCam";
const std::string GlobalData::tutorialPassedOncePPS = "tutorialPassedOnce";

float GlobalData::ballSpeed = 0;
float GlobalData::camSpeed = 0;
int GlobalData::stepToColor = 0;
ControlType GlobalData::controlType = ControlType::Rect;
bool GlobalData::camRestricted = false;
bool GlobalData::tutorialPassed = false;
bool GlobalData::developerSettingsOn = false;
std::string GlobalData::prevSceneName;
float GlobalData::pixelSquareCriticalSpeed = 0.1f;

// A default changed in the definitions has to be changed here as well, since nothing ties the two
// lists together.
void GlobalData::ResetToInitialValues() {
    // The same values as the definitions above.
    ballSpeed = 0;
    camSpeed = 0;
    stepToColor = 0;
    controlType = ControlType::Rect;
    camRestricted = false;
    tutorialPassed = false;
    developerSettingsOn = false;
    prevSceneName.clear();
    pixelSquareCriticalSpeed = 0.1f;
}

void GlobalData::InitializeSettings(const SettingsStore& store) {
    ballSpeed = store.GetFloat(ballSpeedPPS, 0);
    camSpeed = store.GetFloat(camSpeedPPS, 0);
    stepToColor = store.GetInt(stepToColorPPS, 0);
    // Stored as an integer where exactly 1 means on; a stored 2 reads as off.
    camRestricted = store.GetInt(restrictCamPPS, 0) == 1;
    // The fallback is LineFree, not the Rect the field holds before this call.
    controlType = ParseControlType(store.GetString(controlTypePPS)).value_or(kDefaultControlType);
}

}  // namespace tv
