#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Colorizer;
class SettingsStore;

/// The ordered list of pictures (the templates) and how far the player got: the
/// current picture and stage (where the next level is played from) and the highest
/// ones reached. The four numbers live in the settings store and each setter writes
/// its key at once; the fields in memory are the truth.
///
/// The list is given before the object wakes (the game's start reads it from
/// assets/pictures). Stored numbers that do not fit the list, as after an update that
/// removed pictures or stages, are brought back into range when the object wakes: a
/// highest picture past the end becomes the last picture with all its stages reached
/// (the player had gone beyond it), a highest stage past its picture's stages becomes
/// its last stage, and a current picture or stage past the list is moved to the last
/// one there is. The corrected numbers are written back and logged.
class ColorizersProgression : public Behaviour {
public:
    static constexpr const char* lastActiveColIndPPS = "lastActiveCol";
    static constexpr const char* lastActiveColStagePPS = "lastActiveColStage";
    static constexpr const char* highestReachedColIndPPS = "highestCol";
    static constexpr const char* highestReachedColStagePPS = "highestColStage";

    static Ref<ColorizersProgression> Instance;

    std::vector<std::shared_ptr<Colorizer>> colorizers;
    int lastActiveColIndex = 0;
    int lastActiveCStage = 0;
    int highestReachedColIndex = 0;
    int highestReachedCStage = 0;
    /// The picture the colouring scene opens next; not saved.
    int colorizerToShowIndex = 0;

    // Developer overrides (scene values, normally off).
    bool enableTestColorizers = false;
    std::vector<std::shared_ptr<Colorizer>> colorizersForTest;
    bool enableTestStage = false;
    int TestColorizerStage = 0;
    bool enableTestColIndex = false;
    int TestColorizerIndex = 0;

    std::shared_ptr<Colorizer> GetCurrentColorizer() const;
    int GetCurrentColorizerIndex() const { return lastActiveColIndex; }
    int GetCurrentColorizerStageIndex() const { return lastActiveCStage; }
    int GetHighestColorizerIndex() const;
    int GetHighestStageIndex() const;
    int ColorizerCount() const { return static_cast<int>(colorizers.size()); }
    /// Stages of picture i (0 when there is no such picture).
    int StageCount(int i) const;

    void SetCurrentColorizerIndex(int i);
    /// Clamped to the current picture's last stage when i is not below its stage count.
    void SetCurrentColorizerStageIndex(int i);
    /// Both, in that order.
    void SetCurrentColorizer(int index, int stage);
    void SetHighestColorizerIndex(int i);
    void SetHighestColorizerStageIndex(int i);
    /// False (and the highest picture left on the last one) when there is no next picture.
    bool IncrementHighestReachedColIndex();
    /// False (and the highest stage left on the current picture's last one) when there
    /// is no next stage.
    bool IncrementHighestReachedColStage();

    // Maintenance commands: authoring and testing, never the game's own flow.
    void ClearLevelProgression();
    void ClearColorizersColored();
    void SetAllColorizersColored();
    void SaveStatesOfAllColorizers();
    void SetAllColorizersDownloaded();
    void SetAllColorizersUnloaded();
    void SetDownloaded(int i);
    void SetNotDownloaded(int i);
    void FixColorizerIndexes();
    /// Templates here are plain objects without a scene name, so this renumbers them like
    /// FixColorizerIndexes and logs the names they would carry ("Colorizer_" + i + "_" + name).
    void RenameColorizers();
    void RemoveNullsEdMeth();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SettingsStore* Store() const;
    void SaveInt(const char* key, int value) const;
    void BringIntoRange();
    void SetDownloadFlag(int i, int value);
};

}  // namespace tv
