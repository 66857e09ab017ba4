/*
 * Keeps the state of a level clock that counts up in timePassed and derives the time left from
 * timeTotal. SetTime supplies the total, and the target is reported only after SetCheckForAim has
 * armed the check. The getters read the same two values, so they follow the clock even while its
 * text is hidden.
 */
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class GameSceneManager;
class HudText;

/// Counts the level's game time in whole seconds; with a time target it shows
/// the seconds left and reports the target once.
class TimeCounter : public Behaviour {
public:
    Ref<HudText> timeTxt;
    float timeTotal = 0;
    float timePassed = 0;
    // Part of the running second gathered so far; it goes back to 0 whenever timePassed advances.
    float aSecond = 0;
    bool disableTimeCountTarget = false;
    bool checkForAimEnabled = false;
    // Set once "done!" is shown, so that WriteText leaves it standing.
    bool targetTextConstant = false;
    Ref<GameSceneManager> gameSceneManager;

    void SetTime(float time, bool resetPassed);
    void SetCheckForAim() { checkForAimEnabled = true; }
    void SetCheckForAimFalse() { checkForAimEnabled = false; }
    void DisbleTimeCountTarget();
    void SetTimePassed(float t) { timePassed = t; }
    float GetTimePassed() const { return timePassed; }
    int GetSecondsPassed() const { return static_cast<int>(timePassed); }
    // Goes negative once the clock runs past the total.
    float GetSecondLeft() const { return timeTotal - timePassed; }
    std::string GetSecondsPassedString() const { return GetTimeString(timePassed); }
    std::string GetSecondsLeftString() const { return GetTimeString(GetSecondLeft()); }
    /// "mm:ss"; 75 gives "01:15".
    static std::string GetTimeString(float t);
    void WriteTimeMax();

protected:
    void Update() override;

private:
    void WriteText();
    void SetText(const std::string& s);
};

}  // namespace tv
