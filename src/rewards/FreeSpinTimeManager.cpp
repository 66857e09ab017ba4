/*
 * Works out the wait for the next timer spin from a start time and a count of claimed spins. Awake
 * keeps a single instance and loads lastClaimed, which GetLeft needs; UsedFreeDailySpin moves both
 * values on and stores them. Readiness is computed from the clock, while hasFreeSpin is a separate
 * flag that is only lowered here.
 */
#include "rewards/FreeSpinTimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

namespace tv {

Ref<FreeSpinTimeManager> FreeSpinTimeManager::instance;
bool FreeSpinTimeManager::hasFreeSpin = false;

void FreeSpinTimeManager::Awake() {
    // A second copy removes itself before it can replace the instance or read the store.
    if (instance.Alive() && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
    lastClaimed = GetLastClaimedSaveTime();
}

void FreeSpinTimeManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving timer.
    if (instance.get() == this) instance.Reset();
}

DateTime FreeSpinTimeManager::Now() const {
    return engine().clock().Now();
}

DateTime FreeSpinTimeManager::GetLastClaimedSaveTime() {
    SettingsStore* store = engine().Get<SettingsStore>();
    const std::string saved = store ? store->GetString(lastClaimedTimePPS) : std::string();
    if (!saved.empty()) {
        if (auto parsed = DateTime::Parse(saved)) return *parsed;
        Log::Warning("free spin timer: unreadable start time '" + saved + "', starting again now");
    }
    const DateTime now = Now();
    Save(now);
    return now;
}

FreeSpinTimeManager::TimeSpan FreeSpinTimeManager::GetCorrectTimeSpan() const {
    const SettingsStore* store = engine().Get<SettingsStore>();
    // Without a store the count is taken as 0, which gives the shortest default wait.
    switch (store ? store->GetInt(claimedCountPPS) : 0) {
        case 0:
            return timeSpan1;
        case 1:
            return timeSpan2;
        case 2:
            return timeSpan3;
        case 3:
            return timeSpan4;
        default:
            return timeForSpin;
    }
}

FreeSpinTimeManager::TimeSpan FreeSpinTimeManager::GetLeft() const {
    const TimeSpan wait = GetCorrectTimeSpan();
    const TimeSpan passed{Now().SecondsSince(lastClaimed)};
    // With a 300 second wait and a clock set back an hour, 300 + 3600 = 3900 is cut to 300. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
    return std::clamp(wait - passed, TimeSpan{0}, std::max(wait, TimeSpan{0}));
}

void FreeSpinTimeManager::SaveClaimedTimeNow() {
    Save(Now());
}

void FreeSpinTimeManager::Save(const DateTime& when) {
    if (SettingsStore* store = engine().Get<SettingsStore>())
        store->SetString(lastClaimedTimePPS, when.ToIso8601());
}

void FreeSpinTimeManager::UsedFreeDailySpin() {
    // The count goes up before the wait is looked up for the log, so the first use reports the
    // second wait.
    if (SettingsStore* store = engine().Get<SettingsStore>())
        store->SetInt(claimedCountPPS, store->GetInt(claimedCountPPS) + 1);
    hasFreeSpin = false;
    lastClaimed = Now();
    Save(lastClaimed);
    Log::Debug("free spin timer: timer spin used, next wait " + FormatLeft(GetCorrectTimeSpan()));
}

std::string FreeSpinTimeManager::FormatLeft(TimeSpan left) {
    const long long total = left.count() > 0 ? static_cast<long long>(std::floor(left.count())) : 0;
    char buf[32];
    // Only minutes and seconds wrap at 60: 90061 seconds gives 25:01:01.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

}  // namespace tv
