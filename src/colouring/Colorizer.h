#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "colouring/ColorIndex.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class ColorArea;

/// One stage (level) of a picture.
struct ColorizerStage {
    std::vector<int> indexes;  // positions in the picture's colour list, in display order
    GameTargetType gameTargetType = GameTargetType::Distance;
    float gameTarget = 0;
    bool stagePassed = false;  // saved: the target was reached at least once
    /// The stage is played again as if new (its pass ignored for this play session), but the
    /// pass earned before stays in the saved state: replaying never takes progress away.
    bool passKeptForSession = false;

    /// Older name of `indexes`, still used by the game scene's callers.
    std::vector<int>& colorIndexes = indexes;

    ColorizerStage() = default;
    ColorizerStage(const ColorizerStage& o);
    ColorizerStage& operator=(const ColorizerStage& o);
};

/// A picture to colour: its authored definition plus the player's state. Templates
/// live in the progression's list; scenes work on copies and save from them.
///
/// The state file is "<data folder>/Colorizer_<name>.xml". The data folder is set
/// once per runtime (SetStateFolder, done by the progression when it wakes); without
/// one nothing is read or written.
class Colorizer {
public:
    int myIndex = 0;
    std::string name;
    std::vector<ColorIndex> colorInds;       // entry k has index k
    std::vector<Ref<ColorArea>> colorAreas;  // authoring only
    std::vector<ColorizerStage> stages;
    Template uiMyPicPrefab;
    std::string uiMyPicPrefName;
    std::string myOutlinePicName;
    std::string myColoredPicName;
    bool allColorsCompleted = false;
    bool allTargetsCompleted = false;
    bool totallyPainted = false;

    /// Older name of `colorInds`, still used by the game scene's callers.
    std::vector<ColorIndex>& colorIndexes = colorInds;

    Colorizer() = default;
    Colorizer(const Colorizer& o);
    Colorizer& operator=(const Colorizer& o);

    int GetMyIndex() const { return myIndex; }
    void SetMyIndex(int i) { myIndex = i; }

    /// True once every colour is collected; finding that out sets allColorsCompleted.
    bool AreAllColorsPassed();
    bool IsColorCompleted() const { return allColorsCompleted; }
    void SetAllColorsCompleted(bool b) { allColorsCompleted = b; }
    void SetAllTargetsCompleted(bool b) { allTargetsCompleted = b; }
    bool AreAllTargetsCompleted() const { return allTargetsCompleted; }
    void SetTotallyPainted() { totallyPainted = true; }
    bool IsTotallyPainted() const { return totallyPainted; }
    bool IsLastStage(int s) const { return static_cast<int>(stages.size()) == s + 1; }
    /// Sets allTargetsCompleted when s is the last stage; never clears it.
    void TrySetAllTargetsCompleted(int s);

    /// A copy of entry i, or an uncollected stand-in (index 999, clear colour) when out of range.
    ColorIndex GetColorIndex(int i) const;
    /// i must be valid.
    Color GetColorByIndex(int i) const { return colorInds[static_cast<size_t>(i)].color; }
    bool CheckColorDone(int i) const { return colorInds[static_cast<size_t>(i)].done; }
    bool IndexInRange(int i) const { return i >= 0 && i < static_cast<int>(colorInds.size()); }
    static bool CheckAllDoneInCIList(const std::vector<ColorIndex>& list);
    /// Copies of the stage's colours in the stage's order (invalid positions are left out).
    std::vector<ColorIndex> GetStageColorIndexes(int s) const;
    ColorizerStage* Stage(int s);
    const ColorizerStage* Stage(int s) const;

    void CollectedAllStageColors(int s);
    /// Clears every collected, painted and shown flag, every stage and the three completion flags.
    void UndoCIList();
    void MakeCIListDone();

    /// Writes the state file, unless this copy could not read it (see LoadStateFromXml).
    void SaveStateToXml();
    /// Reads the state file into this copy. A missing file changes nothing; a malformed one
    /// (broken XML, a required attribute missing, a non-numeric index) is renamed to
    /// "<file>.malformed-<time stamp>" and the copy keeps its authored state; so is a path that
    /// is not a regular file (as "<file>.not-a-file-<time stamp>"). A file that is there but
    /// cannot be read is left alone: the copy keeps its authored state and never saves over it.
    void LoadStateFromXml();
    /// What LoadStateFromXml does with the file's text: applies the document to this copy
    /// and returns empty, or returns why it cannot be used and changes nothing. `rewrite` is
    /// set when the document lacks its stage list, so the file should be written again.
    std::string ApplyStateXml(std::string_view text, bool* rewrite = nullptr);
    /// The state document as SaveStateToXml writes it.
    std::string StateXmlText();
    std::filesystem::path StateFilePath() const;
    /// The state file was there but could not be read: this copy must not be saved over it.
    bool StateUnreadable() const { return stateUnreadable_; }

    static void SetStateFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& StateFolder();
    /// Forgets the state folder, so a copy saves nowhere until a runtime sets a new one (tests).
    static void ClearSavedStates();

    // Authoring commands, run on templates by the picture tools; each logs a line.
    void FixCIIndexes();
    void CreateCIBasedOnCAs();
    void AssignIndexesEdit();
    void RemoveNullAreasFromList();
    void ChangeFromToCI(int from, int to);
    void RemoveAtCI(int i);
    void AddAtCI(int i);
    void AddCI();
    void RemoveDuplicateColors();

    /// Colours are equal when their squared distance as 4-vectors is below 1e-10.
    static bool SameColor(Color a, Color b);

private:
    // The state file was there but could not be read: this copy holds the authored state,
    // so it must never be saved over the file.
    bool stateUnreadable_ = false;
};

}  // namespace tv
