/*
 * Builds the state graph an Animator plays. Transitions store state indices, so both states must
 * be added before a transition that names them. Conditions keep parameter names instead, which the
 * Animator looks up when it tests them. A state name that is not found logs a warning and leaves
 * the graph as it was.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace tv {

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    if (defaultState_ < 0) defaultState_ = 0;
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::SetDefaultState(const std::string& name) {
    int i = FindState(name);
    if (i >= 0)
        defaultState_ = i;
    else
        Log::Warning("AnimatorController: no state \"" + name + "\"");
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue});
}

void AnimatorController::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, false});
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    int f = FindState(from), t = FindState(to);
    if (f < 0 || t < 0) {
        Log::Warning("AnimatorController: transition between unknown states \"" + from + "\" -> \"" + to +
                     "\"");
        // Cleared on each failure, so options chained onto an earlier failed call do not pile up.
        // The caller can go on chaining, and nothing of it reaches transitions_.
        dummy_ = {};
        return dummy_;
    }
    // push_back on a deque leaves references to its elements valid, which a vector would not
    // promise.
    transitions_.push_back({});
    transitions_.back().from = f;
    transitions_.back().to = t;
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    int t = FindState(to);
    if (t < 0) {
        Log::Warning("AnimatorController: transition to unknown state \"" + to + "\"");
        dummy_ = {};
        return dummy_;
    }
    transitions_.push_back({});
    transitions_.back().from = -1;
    transitions_.back().to = t;
    return transitions_.back();
}

int AnimatorController::FindState(const std::string& name) const {
    // With duplicate names the state added first is found.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace tv
