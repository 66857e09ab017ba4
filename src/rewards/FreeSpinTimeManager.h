#pragma once
#include <chrono>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"

namespace tv {

/// The clock of the wheel's timer spins, kept for the whole run of the app and reached
/// through `instance`. The waits grow with every claimed timer spin: 5 minutes, 10
/// minutes, 1 hour, 3 hours, then 24 hours each time. When the clock started and how many
/// spins were claimed live in the settings store, so they outlast restarts of the app.
///
/// "Now" is the engine's clock, which tests fix and advance.
class FreeSpinTimeManager : public Behaviour {
public:
    using TimeSpan = std::chrono::duration<double>;

    static Ref<FreeSpinTimeManager> instance;
    /// A timer spin is ready. Raised by the timer display, lowered by UsedFreeDailySpin.
    static bool hasFreeSpin;
    static constexpr const char* lastClaimedTimePPS = "lastPlayed";
    static constexpr const char* claimedCountPPS = "claimedCount";

    DateTime lastClaimed;
    TimeSpan timeSpan1{5 * 60};
    TimeSpan timeSpan2{10 * 60};
    TimeSpan timeSpan3{60 * 60};
    TimeSpan timeSpan4{3 * 60 * 60};
    TimeSpan timeForSpin{24 * 60 * 60};

    /// "lastPlayed" read back; when it is empty (first start) or unreadable, now is saved
    /// under it first and returned.
    DateTime GetLastClaimedSaveTime();
    /// The wait chosen by "claimedCount": 0, 1, 2, 3 claimed spins, then any other count.
    TimeSpan GetCorrectTimeSpan() const;
    /// What is left of the wait, never below zero and never above the wait itself (a
    /// clock set back does not lock the timer for longer than one wait).
    TimeSpan GetLeft() const;
    bool HasFreeSpin() const { return GetLeft().count() <= 0; }
    void SaveClaimedTimeNow();
    /// A timer spin was used: one more claimed, not ready any more, the clock restarts.
    void UsedFreeDailySpin();

    /// A remaining time as the display shows it: hours, minutes and seconds, two digits
    /// each, fractions of a second dropped ("00:04:59"). Hours go past 24 rather than
    /// turn into days.
    static std::string FormatLeft(TimeSpan left);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DateTime Now() const;
    void Save(const DateTime& when);
};

}  // namespace tv
