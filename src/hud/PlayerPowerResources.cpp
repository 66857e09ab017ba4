/*
 * Keeps the seven resource counters in memory and mirrors them into the settings store. Awake
 * claims the shared Instance and loads the counters; from then on the adds and the common Use
 * change the member first and write it out afterwards. Free spins are the exception: UseFreeSpin
 * lowers the member without writing, which leaves the saving to SaveResourses. With no settings
 * store the counters still work, but live only in memory.
 */
#include "hud/PlayerPowerResources.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"
#include "services/GameAnalytics.h"

namespace tv {

Ref<PlayerPowerResources> PlayerPowerResources::Instance;
// Each key addresses a value in the settings store; with another text Init no longer finds the
// count saved under the former one.
const std::string PlayerPowerResources::extraLinesPPS = "extraLines";
const std::string PlayerPowerResources::slowdownsPPS = "slowndowns";
const std::string PlayerPowerResources::upgradesPPS = "upgrades";
const std::string PlayerPowerResources::freeContinuesPPS = "freeContinues";
const std::string PlayerPowerResources::freeSpinsPPS = "freeSpins";
const std::string PlayerPowerResources::fullProtectionPPS = "fullProtection";
const std::string PlayerPowerResources::sideProtectionPPS = "sideProtection";

void PlayerPowerResources::Awake() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    // A second instance leaves before Init and does not take over Instance, so the counters of the
    // first stay in use.
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    Init();
}

void PlayerPowerResources::OnDestroy() {
    // A duplicate destroyed by Awake also ends here; the comparison keeps it from clearing the
    // first one's Instance.
    if (Instance.get() == this) Instance.Reset();
}

void PlayerPowerResources::Init() {
    const SettingsStore* s = engine().Get<SettingsStore>();
    if (!s) return;
    extraLines = s->GetInt(extraLinesPPS);
    slowdowns = s->GetInt(slowdownsPPS);
    upgrades = s->GetInt(upgradesPPS);
    freeContinues = s->GetInt(freeContinuesPPS);
    freeSpins = s->GetInt(freeSpinsPPS);
    fullProtection = s->GetInt(fullProtectionPPS);
    sideProtection = s->GetInt(sideProtectionPPS);
}

void PlayerPowerResources::Write(const std::string& key, int value) {
    if (SettingsStore* s = engine().Get<SettingsStore>()) s->SetInt(key, value);
}

void PlayerPowerResources::SaveResourses() {
    Write(extraLinesPPS, extraLines);
    Write(slowdownsPPS, slowdowns);
    Write(upgradesPPS, upgrades);
    Write(freeContinuesPPS, freeContinues);
    Write(freeSpinsPPS, freeSpins);
    Write(fullProtectionPPS, fullProtection);
    Write(sideProtectionPPS, sideProtection);
}

void PlayerPowerResources::AddExtraLines(int count) {
    extraLines += count;
    Write(extraLinesPPS, extraLines);
}
void PlayerPowerResources::AddSlowdowns(int count) {
    slowdowns += count;
    Write(slowdownsPPS, slowdowns);
}
void PlayerPowerResources::AddUpgrades(int count) {
    upgrades += count;
    Write(upgradesPPS, upgrades);
}
void PlayerPowerResources::AddFreeContinues(int count) {
    freeContinues += count;
    Write(freeContinuesPPS, freeContinues);
}
void PlayerPowerResources::AddFreeSpins(int count) {
    freeSpins += count;
    Write(freeSpinsPPS, freeSpins);
}
// Rewrites all seven counters, where the adds above write just their own key.
void PlayerPowerResources::AddFulProtection(int count) {
    fullProtection += count;
    SaveResourses();
}
void PlayerPowerResources::AddSideProtection(int count) {
    sideProtection += count;
    SaveResourses();
}

void PlayerPowerResources::AddByType(ResourceType type, int count) {
    switch (type) {
        case ResourceType::ExtraLine:
            AddExtraLines(count);
            break;
        case ResourceType::Slowdown:
            AddSlowdowns(count);
            break;
        case ResourceType::Upgrade:
            AddUpgrades(count);
            break;
        case ResourceType::FreeContinue:
            AddFreeContinues(count);
            break;
        case ResourceType::FortuneWheelSpin:
            AddFreeSpins(count);
            break;
        case ResourceType::FullProtection:
        case ResourceType::SideProtection:
            break;  // protections come only with picture gifts, through their own adds
    }
}

// Takes the member by reference, so SaveResourses already sees the lowered value. With 2 the
// counter becomes 1, is saved and the answer is true; with 0 it dips to -1, is put back to 0 and
// the answer is false, with nothing written.
bool PlayerPowerResources::Use(int& counter) {
    --counter;
    if (counter < 0) {
        counter = 0;
        return false;
    }
    SaveResourses();
    return true;
}

bool PlayerPowerResources::UseExtraLine() {
    return Use(extraLines);
}
bool PlayerPowerResources::UseFreeContinue() {
    return Use(freeContinues);
}
bool PlayerPowerResources::UseFullProtection() {
    return Use(fullProtection);
}
bool PlayerPowerResources::UseSideProtection() {
    return Use(sideProtection);
}

bool PlayerPowerResources::UseSlowDown() {
    // Attribution is reported only for a slowdown that was taken from the stock.
    if (!Use(slowdowns)) return false;
    GameAnalytics::Attribution(engine(), "Slowmo", "GameSc");
    return true;  // the resource sink ("Slowmo used", Boosters / slowdown) is not sent
}

bool PlayerPowerResources::UseUpgrade() {
    if (!Use(upgrades)) return false;
    GameAnalytics::Attribution(engine(), "Upgrade", "GameSc");
    return true;  // the resource sink ("Upgrade used", Boosters / upgrade) is not sent
}

// A count of 1 becomes 0 and answers true; a count of 0 becomes -1 and answers false.
bool PlayerPowerResources::UseFreeSpin() {
    --freeSpins;
    return freeSpins >= 0;
}

}  // namespace tv
