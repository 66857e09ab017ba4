/*
 * Runs the level clock and writes its text. Update gathers scaled frame time in aSecond, and each
 * full second advances timePassed, rewrites the text and checks the target. The text and the
 * target check have separate switches, so either can be off while the clock runs on.
 */
#include "session/TimeCounter.h"

#include <cmath>

#include "engine/core/Time.h"
#include "hud/HudText.h"
#include "session/GameSceneManager.h"

namespace tv {

namespace {
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

std::string TimeCounter::GetTimeString(float t) {
    // Minutes do not roll over into hours: 3725 seconds gives "62:05".
    const int minutes = static_cast<int>(t / 60.0f);
    int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (seconds == 60) seconds = 0;
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void TimeCounter::SetText(const std::string& s) {
    if (HudText* t = timeTxt.get()) t->SetText(s);
}

void TimeCounter::SetTime(float time, bool resetPassed) {
    timeTotal = time;
    // Must come before WriteText, which shows the difference. Without the reset, a new total of 90
    // with 30 passed shows "01:00".
    if (resetPassed) timePassed = 0;
    WriteText();
    gameObject()->SetActive(true);
}

void TimeCounter::DisbleTimeCountTarget() {
    // The flag stops the rewriting in Update; seconds are still counted and the target is still
    // reported.
    disableTimeCountTarget = true;
    if (HudText* t = timeTxt.get()) t->gameObject()->SetActive(false);
}

void TimeCounter::WriteTimeMax() { SetText(GetTimeString(0)); }

void TimeCounter::WriteText() {
    if (targetTextConstant) return;
    // When the two are equal the text is "00:00"; "done!" follows a second later. The flag then
    // blocks later writes through here, those of SetTime included, until it is cleared.
    if (timeTotal >= timePassed) {
        SetText(GetTimeString(timeTotal - timePassed));
    } else {
        SetText("done!");
        targetTextConstant = true;
    }
}

void TimeCounter::Update() {
    const float scale = time().timeScale;
    if (scale <= 0) return;
    // The scale applies twice on purpose: slow motion slows this clock doubly.
    aSecond += time().deltaTime * scale;
    if (aSecond < 1) return;
    aSecond = 0;
    timePassed += 1;
    if (!disableTimeCountTarget) WriteText();
    if (timePassed >= timeTotal && checkForAimEnabled) {
        // Cleared before the call, so the target is reported once, and a SetCheckForAim made
        // during that call stays in force.
        checkForAimEnabled = false;
        if (GameSceneManager* m = gameSceneManager.get()) m->SetGameTargetReached();
    }
}

}  // namespace tv
