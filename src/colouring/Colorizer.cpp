#include "colouring/Colorizer.h"

#include <map>

namespace tv {

namespace {
struct SavedState {
    std::vector<bool> stagePassed;
    std::vector<bool> colorDone;
    bool allTargetsCompleted = false;
};
std::map<std::string, SavedState>& Saved() {
    static std::map<std::string, SavedState> states;
    return states;
}
}  // namespace

std::vector<ColorIndex> Colorizer::GetStageColorIndexes(int stage) const {
    std::vector<ColorIndex> out;
    const ColorizerStage* s = Stage(stage);
    if (!s) return out;
    for (int i : s->colorIndexes)
        if (i >= 0 && i < static_cast<int>(colorIndexes.size())) out.push_back(colorIndexes[static_cast<size_t>(i)]);
    return out;
}

void Colorizer::TrySetAllTargetsCompleted(int) {
    for (const ColorizerStage& s : stages)
        if (!s.stagePassed) return;
    allTargetsCompleted = true;
}

bool Colorizer::AreAllColorsPassed() const {
    for (const ColorIndex& c : colorIndexes)
        if (!c.done) return false;
    return true;
}

ColorizerStage* Colorizer::Stage(int stage) {
    return stage >= 0 && stage < static_cast<int>(stages.size()) ? &stages[static_cast<size_t>(stage)] : nullptr;
}
const ColorizerStage* Colorizer::Stage(int stage) const {
    return stage >= 0 && stage < static_cast<int>(stages.size()) ? &stages[static_cast<size_t>(stage)] : nullptr;
}

void Colorizer::LoadStateFromXml() {
    auto it = Saved().find(name);
    if (it == Saved().end()) return;
    const SavedState& s = it->second;
    for (size_t i = 0; i < stages.size() && i < s.stagePassed.size(); ++i) stages[i].stagePassed = s.stagePassed[i];
    for (size_t i = 0; i < colorIndexes.size() && i < s.colorDone.size(); ++i) colorIndexes[i].done = s.colorDone[i];
    allTargetsCompleted = s.allTargetsCompleted;
}

void Colorizer::SaveStateToXml() const {
    SavedState s;
    for (const ColorizerStage& st : stages) s.stagePassed.push_back(st.stagePassed);
    for (const ColorIndex& c : colorIndexes) s.colorDone.push_back(c.done);
    s.allTargetsCompleted = allTargetsCompleted;
    Saved()[name] = std::move(s);
}

void Colorizer::ClearSavedStates() { Saved().clear(); }

}  // namespace tv
