/*
 * Keeps a picture's colour list, stages and completion flags in memory, and holds the editing
 * commands that build those lists. A stage stores positions in colorInds, not colours, so
 * inserting, removing or swapping entries changes which colours a stage refers to. Look-ups check
 * the position first and skip or replace a bad one. Among the editing commands, AssignIndexesEdit
 * can only match colours already listed, so CreateCIBasedOnCAs comes before it, and FixCIIndexes
 * renumbers after the list has changed. Nothing here writes to disk; a change is kept only when
 * SaveStateToXml runs.
 */
#include "colouring/Colorizer.h"

#include <utility>

#include "colouring/ColorArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tv {

// Leaves out colorIndexes on purpose: its default initialiser then binds it to this object's own
// indexes. A generated copy would bind it to the source's vector and dangle once the source is
// gone. A new field must be added here and in the assignment below.
ColorizerStage::ColorizerStage(const ColorizerStage& o)
    : indexes(o.indexes),
      gameTargetType(o.gameTargetType),
      gameTarget(o.gameTarget),
      stagePassed(o.stagePassed),
      passKeptForSession(o.passKeptForSession) {}

// Written by hand because a reference member deletes the generated assignment. The reference stays
// bound to this object's own vector, which receives the copied contents.
ColorizerStage& ColorizerStage::operator=(const ColorizerStage& o) {
    indexes = o.indexes;
    gameTargetType = o.gameTargetType;
    gameTarget = o.gameTarget;
    stagePassed = o.stagePassed;
    passKeptForSession = o.passKeptForSession;
    return *this;
}

// As with the stage, colorIndexes is left to bind to this copy's own colorInds. stateUnreadable_
// travels along, so a copy of a picture whose file could not be read refuses to save too.
Colorizer::Colorizer(const Colorizer& o)
    : myIndex(o.myIndex),
      name(o.name),
      colorInds(o.colorInds),
      colorAreas(o.colorAreas),
      stages(o.stages),
      uiMyPicPrefab(o.uiMyPicPrefab),
      uiMyPicPrefName(o.uiMyPicPrefName),
      myOutlinePicName(o.myOutlinePicName),
      myColoredPicName(o.myColoredPicName),
      allColorsCompleted(o.allColorsCompleted),
      allTargetsCompleted(o.allTargetsCompleted),
      totallyPainted(o.totallyPainted),
      stateUnreadable_(o.stateUnreadable_) {}

Colorizer& Colorizer::operator=(const Colorizer& o) {
    if (this == &o) return *this;
    myIndex = o.myIndex;
    name = o.name;
    colorInds = o.colorInds;
    colorAreas = o.colorAreas;
    stages = o.stages;
    uiMyPicPrefab = o.uiMyPicPrefab;
    uiMyPicPrefName = o.uiMyPicPrefName;
    myOutlinePicName = o.myOutlinePicName;
    myColoredPicName = o.myColoredPicName;
    allColorsCompleted = o.allColorsCompleted;
    allTargetsCompleted = o.allTargetsCompleted;
    totallyPainted = o.totallyPainted;
    stateUnreadable_ = o.stateUnreadable_;
    return *this;
}

// The result latches: once the flag is set, the list is not looked at again until the flag is
// cleared or reloaded. An empty colour list counts as all collected.
bool Colorizer::AreAllColorsPassed() {
    if (allColorsCompleted) return true;
    for (const ColorIndex& c : colorInds)
        if (!c.done) return false;
    allColorsCompleted = true;
    return true;
}

void Colorizer::TrySetAllTargetsCompleted(int s) {
    if (IsLastStage(s)) allTargetsCompleted = true;
}

ColorIndex Colorizer::GetColorIndex(int i) const {
    if (IndexInRange(i)) return colorInds[static_cast<size_t>(i)];
    return ColorIndex(999, Color::Clear(), false, false);
}

// An empty list gives 0 == 0 and so counts as done; GetStageColorIndexes returns such a list for
// an invalid stage.
bool Colorizer::CheckAllDoneInCIList(const std::vector<ColorIndex>& list) {
    size_t done = 0;
    for (const ColorIndex& c : list)
        if (c.done) ++done;
    return done == list.size();
}

std::vector<ColorIndex> Colorizer::GetStageColorIndexes(int s) const {
    std::vector<ColorIndex> out;
    const ColorizerStage* st = Stage(s);
    if (!st) return out;
    for (int i : st->indexes)
        if (IndexInRange(i)) out.push_back(colorInds[static_cast<size_t>(i)]);
    return out;
}

ColorizerStage* Colorizer::Stage(int s) {
    return s >= 0 && s < static_cast<int>(stages.size()) ? &stages[static_cast<size_t>(s)] : nullptr;
}

const ColorizerStage* Colorizer::Stage(int s) const {
    return s >= 0 && s < static_cast<int>(stages.size()) ? &stages[static_cast<size_t>(s)] : nullptr;
}

// Marks the colours only; allColorsCompleted follows when AreAllColorsPassed is next asked.
void Colorizer::CollectedAllStageColors(int s) {
    const ColorizerStage* st = Stage(s);
    if (!st) return;
    for (int i : st->indexes)
        if (IndexInRange(i)) colorInds[static_cast<size_t>(i)].done = true;
}

void Colorizer::UndoCIList() {
    for (ColorIndex& c : colorInds) c.done = c.fullyUsed = c.dropped = false;
    for (ColorizerStage& s : stages) s.stagePassed = s.passKeptForSession = false;
    allColorsCompleted = allTargetsCompleted = totallyPainted = false;
}

void Colorizer::MakeCIListDone() {
    for (ColorIndex& c : colorInds) c.done = true;
}

// The limit is a distance of 0.00001, which absorbs float rounding. One 8-bit step in one channel,
// 1/255, squares to about 0.000015 and so still counts as a different colour.
bool Colorizer::SameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// --- authoring -------------------------------------------------------------

void Colorizer::FixCIIndexes() {
    for (size_t k = 0; k < colorInds.size(); ++k) {
        colorInds[k].index = static_cast<int>(k);
        colorInds[k].fullyUsed = false;
    }
    // Numbers the entries straight through all stages, replacing what was there: stages with 3 and
    // 2 entries become 0, 1, 2 and 3, 4. The total is logged beside the colour count so that a
    // mismatch shows.
    int next = 0;
    for (ColorizerStage& s : stages)
        for (int& i : s.indexes) i = next++;
    Log::Info("colour indexes fixed: " + std::to_string(colorInds.size()) + " colours, " +
              std::to_string(next) + " stage entries");
}

void Colorizer::CreateCIBasedOnCAs() {
    const int previous = static_cast<int>(colorInds.size());
    int added = 0;
    for (const Ref<ColorArea>& ref : colorAreas) {
        ColorArea* a = ref.get();
        if (!a) continue;
        const Color c = a->GetColorOfMyImage();
        bool known = false;
        // The search includes colours added earlier in this loop, so two areas of the same new
        // colour add one entry.
        for (const ColorIndex& ci : colorInds) known = known || SameColor(ci.color, c);
        if (known) continue;
        colorInds.emplace_back(0, c, false, false);
        ++added;
    }
    Log::Info("ci list extended: " + std::to_string(added) +
              ". from last index: " + std::to_string(previous - 1));
}

void Colorizer::AssignIndexesEdit() {
    std::string unknowns;
    for (const Ref<ColorArea>& ref : colorAreas) {
        ColorArea* a = ref.get();
        if (!a) continue;
        const Color c = a->GetMyColor();
        int found = -1;
        for (size_t k = 0; k < colorInds.size() && found < 0; ++k)
            if (SameColor(colorInds[k].color, c)) found = static_cast<int>(k);
        // The label is one higher than the position: colour 0 shows "1", which leaves "0" free to
        // mark an area without a match. Such an area keeps its old colorInd.
        if (found >= 0) {
            colorInds[static_cast<size_t>(found)].done = true;
            a->colorInd = found;
            a->SetText(std::to_string(found + 1));
        } else {
            a->SetText("0");
            unknowns += (unknowns.empty() ? "" : ", ") + a->gameObject()->name();
        }
    }
    Log::Info(unknowns.empty() ? std::string("assigning finished") : "Unknowns: " + unknowns);
}

void Colorizer::RemoveNullAreasFromList() {
    std::erase_if(colorAreas, [](const Ref<ColorArea>& r) { return !r.Alive(); });
    Log::Info("areas left: " + std::to_string(colorAreas.size()));
}

void Colorizer::ChangeFromToCI(int from, int to) {
    if (!IndexInRange(from) || !IndexInRange(to)) {
        Log::Info("index out of range");
        return;
    }
    // Whole entries change places, index fields included, so both indexes are out of step with
    // their positions until FixCIIndexes runs.
    std::swap(colorInds[static_cast<size_t>(from)], colorInds[static_cast<size_t>(to)]);
    Log::Info("swapped colours " + std::to_string(from) + " and " + std::to_string(to));
}

void Colorizer::RemoveAtCI(int i) {
    if (!IndexInRange(i)) return;
    // Later entries move down by one, while their index fields and the stages' positions stay as
    // they were.
    colorInds.erase(colorInds.begin() + i);
    Log::Info("removed colour " + std::to_string(i));
}

void Colorizer::AddAtCI(int i) {
    // The new entry goes in before i, so i equal to the list's size is refused; AddCI appends
    // instead.
    if (!IndexInRange(i)) return;
    colorInds.insert(colorInds.begin() + i, ColorIndex(0, Color::Clear(), false, false));
    Log::Info("added colour at " + std::to_string(i));
}

void Colorizer::AddCI() {
    colorInds.emplace_back(0, Color::Clear(), false, false);
    Log::Info("added colour at the end");
}

void Colorizer::RemoveDuplicateColors() {
    std::vector<ColorIndex> kept;
    // The first entry of each colour survives with its flags, and the order is kept.
    for (const ColorIndex& c : colorInds) {
        bool seen = false;
        for (const ColorIndex& k : kept) seen = seen || SameColor(k.color, c.color);
        if (!seen) kept.push_back(c);
    }
    // Logged before the move, because kept no longer holds its entries afterwards.
    Log::Info("duplicate colours removed: " + std::to_string(colorInds.size() - kept.size()));
    colorInds = std::move(kept);
}

}  // namespace tv
