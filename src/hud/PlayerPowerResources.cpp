#include "hud/PlayerPowerResources.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/SettingsStore.h"

namespace tv {

Ref<PlayerPowerResources> PlayerPowerResources::Instance;
const std::string PlayerPowerResources::extraLinesPPS = "extraLines";
const std::string PlayerPowerResources::freeContinuesPPS = "freeContinues";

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
    }
}

}  // namespace tv
