/*
 * Plays a controller's state graph in steps. Step takes at most one immediate transition, moves
 * the playhead through the exit-time transitions the frame reaches, advances a running fade, and
 * last writes the blended track values through the bound setters. State changes go through Enter,
 * which bumps generation_, and AdvanceTo compares that number to notice that an event handler
 * changed the state under it. params_ follows the controller's parameter list index for index and
 * is refilled by ResetToDefault, so values set before SetController, or before an enable that
 * resets, are lost.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tv {

namespace {
// After eight hops the rest of the frame plays in the state reached, so states without length that
// exit into each other cannot loop forever.
constexpr int kMaxTransitionsPerStep = 8;  // exit-time hops within one frame
// Bounds event replay after a huge step: only the last passes of the loop fire their events.
constexpr double kMaxLoopsPerStep = 64;
// currentStateName returns a reference, so the empty name has to outlive the call.
const std::string kNoState;
}  // namespace

Animator::Animator() {
    SetWantsFrameCallbacks(false);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefault();
}

void Animator::BindProperty(const std::string& property, std::function<void(float)> setter) {
    properties_[property] = std::move(setter);
}

void Animator::BindEvent(const std::string& functionName, std::function<void()> fn) {
    events_[functionName] = std::move(fn);
}

int Animator::ParamIndex(const std::string& name) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    // The size check covers a parameter added to the controller after ResetToDefault filled
    // params_.
    if (i < 0 || static_cast<size_t>(i) >= params_.size()) {
        Log::Warning("Animator: no parameter \"" + name + "\"");
        return -1;
    }
    return i;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = ParamIndex(name); i >= 0) params_[static_cast<size_t>(i)] = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
    int i = ParamIndex(name);
    return i >= 0 && params_[static_cast<size_t>(i)] != 0;
}
void Animator::SetTrigger(const std::string& name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(const std::string& name) {
    SetBool(name, false);
}

const AnimatorState* Animator::State(int i) const {
    if (!controller_ || i < 0 || static_cast<size_t>(i) >= controller_->states().size()) return nullptr;
    return &controller_->states()[static_cast<size_t>(i)];
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* s = State(current_);
    return s ? s->name : kNoState;
}

float Animator::Length(int state) const {
    const AnimatorState* s = State(state);
    return s && s->clip ? s->clip->length() : 0.0f;
}

bool Animator::Loops(int state) const {
    const AnimatorState* s = State(state);
    return s && s->clip && s->clip->loop() && s->clip->length() > 0;
}

float Animator::normalizedTime() const {
    float len = Length(current_);
    // time_ is not wrapped for loops: 2.5 s into a looping 1 s clip gives 2.5.
    return len > 0 ? static_cast<float>(time_ / len) : 1.0f;
}

void Animator::ResetToDefault() {
    params_.clear();
    fadeFrom_ = -1;
    current_ = -1;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) params_.push_back(p.defaultValue ? 1 : 0);
    Enter(controller_->defaultState(), 0);
}

void Animator::Enter(int state, double time) {
    // An index the controller does not have becomes -1, which makes the next Step try the default
    // state again.
    current_ = State(state) ? state : -1;
    time_ = time;
    // fresh_ lets events at the entry time itself fire. The generation changes even when the same
    // state is entered again, so a handler that replays the current state is noticed too.
    fresh_ = true;
    ++generation_;
}

void Animator::Play(const std::string& stateName, float normalized) {
    int i = controller_ ? controller_->FindState(stateName) : -1;
    if (i < 0) {
        Log::Warning("Animator: no state \"" + stateName + "\"");
        return;
    }
    fadeFrom_ = -1;
    Enter(i, static_cast<double>(std::max(0.0f, normalized)) * Length(i));
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        // An unknown parameter fails the condition whichever value it asks for, so IfNot on a
        // misspelt name does not pass either.
        if (i < 0) return false;
        if ((params_[static_cast<size_t>(i)] != 0) != c.value) return false;
    }
    return true;
}

const AnimatorTransition* Animator::PickImmediate() const {
    // Any-state transitions first, then the current state's, each in the order added.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            if (t.hasExitTime || (pass == 0) != (t.from < 0)) continue;
            if (t.from >= 0 && t.from != current_) continue;
            // Otherwise an any-state transition whose bool stays true would restart its target on
            // each step.
            if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) continue;
            if (ConditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

const AnimatorTransition* Animator::PickExit(double from, double to, double& at) const {
    const AnimatorTransition* best = nullptr;
    const double len = Length(current_);
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (!t.hasExitTime || (t.from >= 0 && t.from != current_)) continue;
        if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(t)) continue;
        // exitTime is a fraction of the clip: 0.75 of a 2 s clip is 1.5 s. A state without a clip
        // has length 0, so its exit is due at once.
        double point = t.exitTime * len;
        // Below 1, a looping state offers the exit on each pass: with len 2, point 1 and from 3.5,
        // ceil(2.5 / 2) = 2 adds 4 s, giving 5. From 1 up, the time counts from entering the state
        // and stays due once passed.
        if (Loops(current_) && t.exitTime < 1) {
            if (point < from) point += std::ceil((from - point) / len) * len;  // its next pass in the loop
        } else if (point < from) {
            point = from;  // already past: due now
        }
        // Strictly earlier, so of two exits due at the same time the one added first wins.
        if (point <= to && (!best || point < at)) {
            best = &t;
            at = point;
        }
    }
    return best;
}

void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i >= 0 &&
            controller_->parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
            params_[static_cast<size_t>(i)] = 0;  // a trigger is used up by the transition it fires
    }
    // Saves the state being left and its playhead before Enter overwrites them. Only two states
    // blend at a time: a transition taken during a fade replaces the older source.
    if (t.duration > 0 && current_ >= 0) {
        fadeFrom_ = current_;
        fadeFromTime_ = time_;
        fadeElapsed_ = 0;
        fadeDuration_ = t.duration;
    } else {
        fadeFrom_ = -1;
    }
    Enter(t.to, 0);
}

bool Animator::AdvanceTo(double to) {
    const AnimatorState* s = State(current_);
    const AnimationClip* clip = s ? s->clip.get() : nullptr;
    const double from = time_;
    if (clip && !clip->events().empty()) {
        const unsigned gen = generation_;
        // Step can also be called on an animator that is off; being inactive must then not count
        // as switched off by a handler.
        const bool wasLive = isActiveAndEnabled();
        auto fire = [&](const AnimationEvent& e, double when) {
            // The handler sees the playhead at its own event, not at the end of the step. fresh_
            // is cleared before the call so that a handler stepping the animator again does not
            // fire the same event twice.
            time_ = when;
            fresh_ = false;
            if (auto it = events_.find(e.functionName); it != events_.end() && it->second) {
                std::function<void()> fn = it->second;  // the handler may rebind itself
                fn();
            }
            // Stop if the handler switched states, or switched the animator off or destroyed it.
            return generation_ == gen && (!wasLive || isActiveAndEnabled()) && !IsDestroyRequested();
        };
        // An event on the border between two steps belongs to the step that reaches it, not to the
        // one that starts there. fresh_ adds the start itself after a state was entered.
        auto due = [&](double when) { return (from < when && when <= to) || (fresh_ && when == from); };
        const double len = clip->length();
        if (Loops(current_)) {
            // Visits each pass the step touches: with len 1, from 0.8 and to 2.3 these are passes
            // 0 to 2, and an event at 0.5 fires once, at 1.5.
            double k0 = std::floor(from / len), k1 = std::floor(to / len);
            k0 = std::max(k0, k1 - kMaxLoopsPerStep);
            for (double k = k0; k <= k1; ++k)
                for (const AnimationEvent& e : clip->events()) {
                    double when = k * len + e.time;
                    if (due(when) && !fire(e, when)) return false;
                }
        } else {
            for (const AnimationEvent& e : clip->events())
                if (due(e.time) && !fire(e, e.time)) return false;
        }
    }
    time_ = to;
    fresh_ = false;
    return true;
}

void Animator::Step(float dt) {
    if (!controller_) return;
    // Covers a controller that had no state yet when it was set.
    if (current_ < 0) {
        Enter(controller_->defaultState(), 0);
        if (current_ < 0) return;
    }
    const double scaled = static_cast<double>(std::max(0.0f, dt)) * speed_;
    double remaining = scaled;
    double fadeTime = scaled;  // how much of this step a fade begun in it has run
    if (const AnimatorTransition* t = PickImmediate()) Take(*t);
    for (int hop = 0; hop <= kMaxTransitionsPerStep; ++hop) {
        const double stateSpeed = std::max(0.0f, State(current_)->speed);
        // `remaining` is frame time after speed_; the state's own speed turns it into clip time.
        const double from = time_, to = time_ + remaining * stateSpeed;
        double at = 0;
        const AnimatorTransition* exit = hop < kMaxTransitionsPerStep ? PickExit(from, to, at) : nullptr;
        if (!exit) {
            AdvanceTo(to);
            break;
        }
        // The handler changed the state or switched the animator off, so the rest of the frame is
        // dropped.
        if (!AdvanceTo(at)) break;
        // Turns the clip time used back into frame time: moving from 0.9 to 1.0 at state speed 2
        // uses 0.05 s. At speed 0 nothing is left to pass on.
        remaining = stateSpeed > 0 ? std::max(0.0, remaining - (at - from) / stateSpeed) : 0.0;
        if (ConditionsHold(*exit)) {  // an event may have changed the parameters
            Take(*exit);
            fadeTime = remaining;
        }
    }
    if (fadeFrom_ >= 0) {
        fadeElapsed_ += static_cast<float>(fadeTime);
        // The state being left keeps moving while it fades, but its events stay silent, as only
        // AdvanceTo fires them.
        fadeFromTime_ += fadeTime * std::max(0.0f, State(fadeFrom_)->speed);
        if (fadeElapsed_ >= fadeDuration_) fadeFrom_ = -1;
    }
    ApplyValues();
}

void Animator::Collect(int state, double time, std::vector<Sample>& out) const {
    out.clear();
    const AnimatorState* s = State(state);
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    // Loops wrap, so 2.5 s into a 1 s clip samples 0.5 s; other clips hold their last frame.
    double t = Loops(state) ? std::fmod(time, static_cast<double>(clip.length()))
                            : std::min<double>(time, clip.length());
    for (const AnimationTrack& track : clip.tracks())
        out.push_back({&track.property, track.Evaluate(static_cast<float>(t))});
}

void Animator::ApplyValues() {
    Collect(current_, time_, now_);
    if (fadeFrom_ >= 0) {
        Collect(fadeFrom_, fadeFromTime_, old_);
        const float w = fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
        // Properties in both clips are mixed by w. One only in the new clip applies in full from
        // the start, and one only in the old clip is held at its full value until the fade ends.
        for (Sample& n : now_)
            for (const Sample& o : old_)
                if (*o.property == *n.property) n.value = o.value * (1 - w) + n.value * w;
        for (const Sample& o : old_) {
            bool shared = std::any_of(now_.begin(), now_.end(),
                                      [&](const Sample& n) { return *n.property == *o.property; });
            if (!shared) now_.push_back(o);
        }
    }
    // Taken out of the scratch: a setter that steps the animator again refills it.
    std::vector<Sample> samples;
    samples.swap(now_);
    for (const Sample& s : samples)
        if (auto it = properties_.find(*s.property); it != properties_.end() && it->second)
            it->second(s.value);
    if (now_.empty()) now_.swap(samples);  // keep the capacity
}

void Animator::OnEnable() {
    // Without a current state there is nothing to keep, so the defaults are loaded even with
    // keepStateOnDisable.
    if (!keepStateOnDisable || current_ < 0) ResetToDefault();
    // The system drops animators that are off or gone by itself, so OnDisable need not reach it
    // (at shutdown it may already be gone).
    if (auto* system = engine().Get<AnimatorSystem>()) {
        system->Add(this);
    } else {
        Log::Warning("Animator on \"" + gameObject()->name() + "\": no AnimatorSystem, it will not play");
    }
}

}  // namespace tv
