#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace tv {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

/// Needs a bool to equal `value`, or a trigger to be set (value true).
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

/// A way from one state (or from any state) to another. Without an exit time it
/// is taken as soon as its conditions hold; with one, once the state's normalised
/// time has reached exitTime and its conditions hold. Triggers it uses are
/// consumed when it is taken. duration > 0 cross-fades the property values.
struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& If(std::string parameter) { return When(std::move(parameter), true); }
    AnimatorTransition& IfNot(std::string parameter) { return When(std::move(parameter), false); }
    AnimatorTransition& When(std::string parameter, bool v) {
        conditions.push_back({std::move(parameter), v});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds > 0 ? seconds : 0;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that only waits
    float speed = 1;
};

/// States, parameters and transitions: the shareable description an Animator plays.
class AnimatorController {
public:
    /// The first state added is the default one.
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1);
    void SetDefaultState(const std::string& name);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    /// References stay valid as more are added. Unknown state names are logged and get a dummy.
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    int defaultState() const { return defaultState_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorTransition> transitions_;
    AnimatorTransition dummy_;
    int defaultState_ = -1;
};

}  // namespace tv
