#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;

/// The ordered list of pictures and how far the player got.
///
/// Highest and current picture and stage are kept in the settings store under
/// "lastActiveCol", "lastActiveColStage", "highestCol", "highestColStage".
class ColorizersProgression : public Behaviour {
public:
    static Ref<ColorizersProgression> Instance;

    std::vector<std::shared_ptr<Colorizer>> colorizers;
    int currentColorizerIndex = 0;
    int lastActiveCStage = 0;
    int colorizerToShowIndex = 0;

    std::shared_ptr<Colorizer> GetCurrentColorizer() const;
    void SetCurrentColorizer(int index, int stage);
    int GetHighestColorizerIndex() const { return highestCol_; }
    int GetHighestStageIndex() const { return highestStage_; }
    /// True when the highest picture index really grew.
    bool IncrementHighestReachedColIndex();
    /// True when the highest stage index really grew.
    bool IncrementHighestReachedColStage();
    void SetHighestColorizerStageIndex(int stage);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Save();
    int highestCol_ = 0;
    int highestStage_ = 0;
};

}  // namespace tv
