/*
 * Tracks which picture and stage the player is on and the furthest ones reached, and holds the
 * list of pictures those numbers point into. Awake makes one instance survive scene changes, sets
 * the pictures' state folder, reads the four numbers from the settings store and fits them to the
 * list. After that the setters and increments change a field and store it at once. The pictures'
 * own colours and flags are separate: they change in memory and reach their files through
 * SaveStatesOfAllColorizers. Pictures are addressed by list position, so reordering the list
 * changes what the stored numbers mean.
 */
#include "colouring/ColorizersProgression.h"

#include <algorithm>
#include <string>

#include "colouring/Colorizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/SettingsStore.h"

namespace tv {

Ref<ColorizersProgression> ColorizersProgression::Instance;

void ColorizersProgression::Awake() {
    engine().scenes().DontDestroyOnLoad(gameObject());
    // A second instance, for example from loading its scene again, removes itself and returns
    // here, before it can touch the state folder or the stored progress.
    if (Instance.Alive() && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    // Every picture copy of this runtime keeps its state file in the data folder.
    if (Paths* paths = engine().Get<Paths>()) Colorizer::SetStateFolder(paths->DataDir());
    // Test pictures replace the first entries and share the same objects; any beyond the list's
    // length are ignored. This precedes BringIntoRange, so the progress is fitted to the stage
    // counts of the pictures actually in use.
    if (enableTestColorizers)
        for (size_t k = 0; k < colorizersForTest.size() && k < colorizers.size(); ++k)
            colorizers[k] = colorizersForTest[k];
    // Without a store the four fields keep the values they already had.
    if (SettingsStore* s = Store()) {
        lastActiveColIndex = s->GetInt(lastActiveColIndPPS);
        lastActiveCStage = s->GetInt(lastActiveColStagePPS);
        highestReachedColIndex = s->GetInt(highestReachedColIndPPS);
        highestReachedCStage = s->GetInt(highestReachedColStagePPS);
    }
    BringIntoRange();
    // Applied after the range check, so the test values are neither clamped nor written to the
    // store by it.
    if (enableTestStage) lastActiveCStage = TestColorizerStage;
    if (enableTestColIndex) lastActiveColIndex = TestColorizerIndex;
}

void ColorizersProgression::OnDestroy() {
    // Only the registered instance clears the reference; a duplicate being destroyed must leave
    // the surviving one in place.
    if (Instance.get() == this) Instance.Reset();
}

void ColorizersProgression::BringIntoRange() {
    const int count = ColorizerCount();
    // With no pictures there is nothing to fit to, so the stored numbers are left alone instead of
    // being reduced to zero.
    if (count == 0) return;
    // The old values decide below whether anything needs saving, and they appear in the warning.
    const int hc = highestReachedColIndex, hs = highestReachedCStage, cc = lastActiveColIndex,
              cs = lastActiveCStage;
    // Never below 0, even for a picture without stages, because std::clamp requires its upper
    // limit not to be under the lower one.
    auto lastStage = [this](int i) { return std::max(0, StageCount(i) - 1); };
    // Must come before the clamps, which would keep the old stage number. With 10 pictures of 4
    // stages each, a stored 12.1 becomes 9.3 here; clamping alone would give 9.1 and take back
    // stages 2 and 3.
    if (highestReachedColIndex >= count) {
        // The player had gone past every picture that is left: all of the last one is theirs.
        highestReachedColIndex = count - 1;
        highestReachedCStage = lastStage(highestReachedColIndex);
    }
    highestReachedColIndex = std::max(0, highestReachedColIndex);
    // Each stage is clamped after its picture index, since the limit depends on the corrected
    // index.
    highestReachedCStage = std::clamp(highestReachedCStage, 0, lastStage(highestReachedColIndex));
    lastActiveColIndex = std::clamp(lastActiveColIndex, 0, count - 1);
    lastActiveCStage = std::clamp(lastActiveCStage, 0, lastStage(lastActiveColIndex));
    if (hc == highestReachedColIndex && hs == highestReachedCStage && cc == lastActiveColIndex &&
        cs == lastActiveCStage)
        return;
    Log::Warning("stored progress did not fit the " + std::to_string(count) + " pictures: highest " +
                 std::to_string(hc) + "." + std::to_string(hs) + " -> " +
                 std::to_string(highestReachedColIndex) + "." + std::to_string(highestReachedCStage) +
                 ", current " + std::to_string(cc) + "." + std::to_string(cs) + " -> " +
                 std::to_string(lastActiveColIndex) + "." + std::to_string(lastActiveCStage));
    SaveInt(highestReachedColIndPPS, highestReachedColIndex);
    SaveInt(highestReachedColStagePPS, highestReachedCStage);
    SaveInt(lastActiveColIndPPS, lastActiveColIndex);
    SaveInt(lastActiveColStagePPS, lastActiveCStage);
}

SettingsStore* ColorizersProgression::Store() const {
    return engine().Get<SettingsStore>();
}

void ColorizersProgression::SaveInt(const char* key, int value) const {
    // Without a store the value is silently dropped and only the field in memory holds it.
    if (SettingsStore* s = Store()) s->SetInt(key, value);
}

int ColorizersProgression::StageCount(int i) const {
    // An index outside the list and an empty slot both count as 0 stages, so callers need no check
    // of their own.
    if (i < 0 || i >= ColorizerCount() || !colorizers[static_cast<size_t>(i)]) return 0;
    return static_cast<int>(colorizers[static_cast<size_t>(i)]->stages.size());
}

// Returns null for an index outside the list and also for an empty slot, so the result needs a
// check.
std::shared_ptr<Colorizer> ColorizersProgression::GetCurrentColorizer() const {
    if (lastActiveColIndex < 0 || lastActiveColIndex >= ColorizerCount()) return nullptr;
    return colorizers[static_cast<size_t>(lastActiveColIndex)];
}

// While the test switch is on, the test index hides the reached one, which the setter and the
// increment still change and store.
int ColorizersProgression::GetHighestColorizerIndex() const {
    return enableTestColIndex ? TestColorizerIndex : highestReachedColIndex;
}

int ColorizersProgression::GetHighestStageIndex() const {
    return enableTestStage ? TestColorizerStage : highestReachedCStage;
}

void ColorizersProgression::SetCurrentColorizerIndex(int i) {
    lastActiveColIndex = i;
    SaveInt(lastActiveColIndPPS, lastActiveColIndex);
}

void ColorizersProgression::SetCurrentColorizerStageIndex(int i) {
    lastActiveCStage = i;
    // The limit comes from the current picture: with 3 stages, 5 is stored as 2. When the count is
    // 0 the number is stored as given.
    const int stages = StageCount(lastActiveColIndex);
    if (stages > 0 && i >= stages) lastActiveCStage = stages - 1;
    SaveInt(lastActiveColStagePPS, lastActiveCStage);
}

void ColorizersProgression::SetCurrentColorizer(int index, int stage) {
    // The index goes first because the stage is limited by the picture that is current at that
    // moment.
    SetCurrentColorizerIndex(index);
    SetCurrentColorizerStageIndex(stage);
}

void ColorizersProgression::SetHighestColorizerIndex(int i) {
    highestReachedColIndex = i;
    SaveInt(highestReachedColIndPPS, highestReachedColIndex);
}

void ColorizersProgression::SetHighestColorizerStageIndex(int i) {
    Log::Debug("SET HIGHEST STAGE INDEX " + std::to_string(i));
    highestReachedCStage = i;
    SaveInt(highestReachedColStagePPS, highestReachedCStage);
}

bool ColorizersProgression::IncrementHighestReachedColIndex() {
    bool grew = true;
    ++highestReachedColIndex;
    // With 10 pictures, 8 grows to 9 and returns true; from 9 the step to 10 is taken back and
    // returns false. The highest stage is not reset here.
    if (highestReachedColIndex >= ColorizerCount()) {
        highestReachedColIndex = std::max(0, ColorizerCount() - 1);
        grew = false;
    }
    SaveInt(highestReachedColIndPPS, highestReachedColIndex);
    return grew;
}

bool ColorizersProgression::IncrementHighestReachedColStage() {
    Log::Debug("Increment HIGHEST STAGE INDEX");
    bool grew = true;
    ++highestReachedCStage;
    // The limit is the stage count of the picture at lastActiveColIndex, not of the one at
    // highestReachedColIndex.
    const int stages = StageCount(lastActiveColIndex);
    if (highestReachedCStage >= stages) {
        highestReachedCStage = std::max(0, stages - 1);
        grew = false;
    }
    SaveInt(highestReachedColStagePPS, highestReachedCStage);
    return grew;
}

// Zeroes the stored values only; the fields keep theirs until they are set or an Awake reads the
// store again.
void ColorizersProgression::ClearLevelProgression() {
    for (const char* key :
         {lastActiveColIndPPS, lastActiveColStagePPS, highestReachedColIndPPS, highestReachedColStagePPS})
        SaveInt(key, 0);
}

// Changes memory only; the state files keep the old progress until the pictures are saved.
void ColorizersProgression::ClearColorizersColored() {
    for (auto& c : colorizers)
        if (c) c->UndoCIList();
}

// Marks colours as collected but does not touch stage passes or the painted flags.
void ColorizersProgression::SetAllColorizersColored() {
    for (auto& c : colorizers)
        if (c) c->MakeCIListDone();
}

void ColorizersProgression::SaveStatesOfAllColorizers() {
    for (auto& c : colorizers)
        if (c) c->SaveStateToXml();
    Log::Info("all colorizers' XMLs have been saved");
}

void ColorizersProgression::SetDownloadFlag(int i, int value) {
    if (i < 0 || i >= ColorizerCount() || !colorizers[static_cast<size_t>(i)]) return;
    // The key is built from the picture's name, so "cat" uses "cat_pic". After a rename the flag
    // stays behind under the old key.
    SaveInt((colorizers[static_cast<size_t>(i)]->name + "_pic").c_str(), value);
}

void ColorizersProgression::SetAllColorizersDownloaded() {
    for (int i = 0; i < ColorizerCount(); ++i) SetDownloadFlag(i, 1);
}

void ColorizersProgression::SetAllColorizersUnloaded() {
    for (int i = 0; i < ColorizerCount(); ++i) SetDownloadFlag(i, 0);
}

void ColorizersProgression::SetDownloaded(int i) {
    SetDownloadFlag(i, 1);
}
void ColorizersProgression::SetNotDownloaded(int i) {
    SetDownloadFlag(i, 0);
}

void ColorizersProgression::FixColorizerIndexes() {
    for (int i = 0; i < ColorizerCount(); ++i)
        if (auto& c = colorizers[static_cast<size_t>(i)]) c->myIndex = i;
    Log::Info("fix colorizer indexes: finished");
}

// Changes no names: it sets each myIndex to the list position and logs a line that combines the
// position with the name.
void ColorizersProgression::RenameColorizers() {
    for (int i = 0; i < ColorizerCount(); ++i)
        if (auto& c = colorizers[static_cast<size_t>(i)]) {
            c->myIndex = i;
            Log::Debug("Colorizer_" + std::to_string(i) + "_" + c->name);
        }
}

void ColorizersProgression::RemoveNullsEdMeth() {
    // Later pictures move down to fill the gaps, so their myIndex is out of date until
    // FixColorizerIndexes runs.
    colorizers.erase(std::remove(colorizers.begin(), colorizers.end(), nullptr), colorizers.end());
}

}  // namespace tv
