#include "hud/PlayerPowerResources.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"

namespace tv {

Ref<PlayerPowerResources> PlayerPowerResources::Instance;
const std::string PlayerPowerResources::extraLinesPPS = "extraLines";
const std::string PlayerPowerResources::freeContinuesPPS = "freeContinues";
const std::string PlayerPowerResources::slowdownsPPS = "slowndowns";
const std::string PlayerPowerResources::upgradesPPS = "upgrades";
const std::string PlayerPowerResources::freeSpinsPPS = "freeSpins";

namespace {
void Add(Engine& engine, int& counter, const std::string& key, int count) {
    counter += count;
    if (SettingsStore* s = engine.Get<SettingsStore>()) s->SetInt(key, counter);
}
}  // namespace

void PlayerPowerResources::Awake() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    if (SettingsStore* s = engine().Get<SettingsStore>()) {
        extraLines = s->GetInt(extraLinesPPS);
        freeContinues = s->GetInt(freeContinuesPPS);
        slowdowns = s->GetInt(slowdownsPPS);
        upgrades = s->GetInt(upgradesPPS);
        freeSpins = s->GetInt(freeSpinsPPS);
    }
}

void PlayerPowerResources::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void PlayerPowerResources::UseExtraLine() {
    if (extraLines > 0) --extraLines;
    SaveResourses();
}

void PlayerPowerResources::UseFreeContinue() {
    if (freeContinues > 0) --freeContinues;
}

void PlayerPowerResources::SaveResourses() {
    if (SettingsStore* s = engine().Get<SettingsStore>()) {
        s->SetInt(extraLinesPPS, extraLines);
        s->SetInt(freeContinuesPPS, freeContinues);
        s->SetInt(slowdownsPPS, slowdowns);
        s->SetInt(upgradesPPS, upgrades);
        s->SetInt(freeSpinsPPS, freeSpins);
    }
}

void PlayerPowerResources::AddExtraLines(int count) { Add(engine(), extraLines, extraLinesPPS, count); }
void PlayerPowerResources::AddSlowdowns(int count) { Add(engine(), slowdowns, slowdownsPPS, count); }
void PlayerPowerResources::AddUpgrades(int count) { Add(engine(), upgrades, upgradesPPS, count); }
void PlayerPowerResources::AddFreeContinues(int count) { Add(engine(), freeContinues, freeContinuesPPS, count); }
void PlayerPowerResources::AddFreeSpins(int count) { Add(engine(), freeSpins, freeSpinsPPS, count); }

void PlayerPowerResources::AddByType(ResourceType type, int count) {
    switch (type) {
        case ResourceType::ExtraLine: AddExtraLines(count); break;
        case ResourceType::Slowdown: AddSlowdowns(count); break;
        case ResourceType::Upgrade: AddUpgrades(count); break;
        case ResourceType::FreeContinue: AddFreeContinues(count); break;
        case ResourceType::FortuneWheelSpin: AddFreeSpins(count); break;
        case ResourceType::FullProtection:
        case ResourceType::SideProtection: break;
    }
}

bool PlayerPowerResources::UseFreeSpin() {
    --freeSpins;
    return freeSpins >= 0;
}

}  // namespace tv
