#include "colouring/ColorizersProgression.h"

#include <algorithm>

#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"

namespace tv {

Ref<ColorizersProgression> ColorizersProgression::Instance;

void ColorizersProgression::Awake() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    // Every picture copy of this runtime keeps its state file in the data folder.
    if (Paths* paths = engine().Get<Paths>()) Colorizer::SetStateFolder(paths->DataDir());
    if (SettingsStore* s = engine().Get<SettingsStore>()) {
        currentColorizerIndex = s->GetInt("lastActiveCol");
        lastActiveCStage = s->GetInt("lastActiveColStage");
        highestCol_ = s->GetInt("highestCol");
        highestStage_ = s->GetInt("highestColStage");
    }
}

void ColorizersProgression::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

std::shared_ptr<Colorizer> ColorizersProgression::GetCurrentColorizer() const {
    if (colorizers.empty()) return nullptr;
    const int i = std::clamp(currentColorizerIndex, 0, static_cast<int>(colorizers.size()) - 1);
    return colorizers[static_cast<size_t>(i)];
}

void ColorizersProgression::SetCurrentColorizer(int index, int stage) {
    currentColorizerIndex = index;
    lastActiveCStage = stage;
    Save();
}

bool ColorizersProgression::IncrementHighestReachedColIndex() {
    if (highestCol_ + 1 >= static_cast<int>(colorizers.size())) return false;
    ++highestCol_;
    Save();
    return true;
}

bool ColorizersProgression::IncrementHighestReachedColStage() {
    auto cur = highestCol_ >= 0 && highestCol_ < static_cast<int>(colorizers.size())
                   ? colorizers[static_cast<size_t>(highestCol_)]
                   : nullptr;
    if (!cur || highestStage_ + 1 >= static_cast<int>(cur->stages.size())) return false;
    ++highestStage_;
    Save();
    return true;
}

void ColorizersProgression::SetHighestColorizerStageIndex(int stage) {
    highestStage_ = stage;
    Save();
}

void ColorizersProgression::Save() {
    SettingsStore* s = engine().Get<SettingsStore>();
    if (!s) return;
    s->SetInt("lastActiveCol", currentColorizerIndex);
    s->SetInt("lastActiveColStage", lastActiveCStage);
    s->SetInt("highestCol", highestCol_);
    s->SetInt("highestColStage", highestStage_);
}

}  // namespace tv
