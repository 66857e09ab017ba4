#include "colouring/ColoringTestManager.h"

namespace tv {

namespace {
// The values the game plays with when nobody tuned anything.
constexpr float kTotalSlowColorTime = 3.2f;
constexpr float kMaxSlowColPause = 0.2f;
constexpr float kSlowColOnePieceTime = 0.5f;
constexpr float kColorManualTime = 0.5f;
constexpr int kColorizingMethod = 3;
constexpr int kSensitivity = 50;
}  // namespace

float ColoringTestManager::totalSlowColorTime = kTotalSlowColorTime;
float ColoringTestManager::maxSlowColPause = kMaxSlowColPause;
float ColoringTestManager::slowColOnePieceTime = kSlowColOnePieceTime;
float ColoringTestManager::colorManualTime = kColorManualTime;
int ColoringTestManager::colorizingMethod = kColorizingMethod;
int ColoringTestManager::sensitivity = kSensitivity;

const std::string ColoringTestManager::totalSlowColorTimePPS = "SlowColT";
const std::string ColoringTestManager::maxPauseSlowColorPPS = "maxPSlowCol";
const std::string ColoringTestManager::slowCol1PiecePPS = "SlowCol1Piece";
const std::string ColoringTestManager::colorManualTimePPS = "ColorManualTime";
const std::string ColoringTestManager::lastSensSliderPPS = "lastSliderSensit";
const std::string ColoringTestManager::lastToggleMPPS = "lastTM";
const std::string ColoringTestManager::firstLaunchWasPPS = "firstLaunchColTest";

void ColoringTestManager::ResetTuning() {
    totalSlowColorTime = kTotalSlowColorTime;
    maxSlowColPause = kMaxSlowColPause;
    slowColOnePieceTime = kSlowColOnePieceTime;
    colorManualTime = kColorManualTime;
    colorizingMethod = kColorizingMethod;
    sensitivity = kSensitivity;
}

}  // namespace tv
