#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace tv {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Plays an AnimatorController on its object: one current state whose clip sets
/// bound float properties, bool and trigger parameters, transitions and clip events.
///
/// Runs in the Animate pass through the AnimatorSystem while active and enabled.
/// Each step: a transition without exit time whose conditions hold is taken first
/// (so a trigger set in Update acts in the same frame); then the state's time moves
/// on, stopping at an exit-time transition that is due and going on in the next
/// state with the rest of the frame. Clip events fire once each time the playhead
/// passes them, also when one long frame jumps over several. Switching the animator
/// (or its object) on again starts over in the default state with default parameters,
/// unless keepStateOnDisable is set.
class Animator : public Behaviour {
public:
    Animator();

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    /// Clip tracks named `property` write through `setter`.
    void BindProperty(const std::string& property, std::function<void(float)> setter);
    /// Clip events named `functionName` call `fn`. Unbound events are ignored.
    void BindEvent(const std::string& functionName, std::function<void()> fn);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    /// "" before the first step (or without a controller).
    const std::string& currentStateName() const;
    /// Seconds into the current state over its clip's length (past 1 while a clip
    /// stays on its last frame or loops); 1 for a state without length.
    float normalizedTime() const;
    bool IsInTransition() const { return fadeFrom_ >= 0; }

    /// Jumps to a state (no transition, no blend).
    void Play(const std::string& stateName, float normalizedTime = 0);

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s > 0 ? s : 0; }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;

    /// One update of `dt` seconds (the system passes scaled or unscaled time per updateMode).
    void Step(float dt);

protected:
    void OnEnable() override;

private:
    struct Sample {
        const std::string* property;
        float value;
    };
    void ResetToDefault();
    void Enter(int state, double time);
    const AnimatorState* State(int i) const;
    float Length(int state) const;
    bool Loops(int state) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    const AnimatorTransition* PickImmediate() const;
    /// Earliest exit-time transition due in [from, to] of the current state; sets `at`.
    const AnimatorTransition* PickExit(double from, double to, double& at) const;
    void Take(const AnimatorTransition& t);
    /// Moves the current state's playhead to `to`, firing events; false if an event changed the state.
    bool AdvanceTo(double to);
    void Collect(int state, double time, std::vector<Sample>& out) const;
    void ApplyValues();
    int ParamIndex(const std::string& name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::unordered_map<std::string, std::function<void(float)>> properties_;
    std::unordered_map<std::string, std::function<void()>> events_;
    std::vector<int> params_;        // parameter values (0/1), parallel to the controller's
    std::vector<Sample> now_, old_;  // scratch for ApplyValues
    int current_ = -1;
    double time_ = 0;    // seconds into the current state
    bool fresh_ = true;  // events at time_ itself are still due
    int fadeFrom_ = -1;
    double fadeFromTime_ = 0;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    unsigned generation_ = 0;  // bumped on every state change
    float speed_ = 1;
};

}  // namespace tv
