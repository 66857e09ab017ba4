#pragma once
#include <string>
#include <vector>

namespace tv {

enum class Interpolation { Linear, Constant };

struct Keyframe {
    float time = 0;
    float value = 0;
};

/// Keyframes of one named float property ("alpha", "scale", ...). The Animator
/// that plays the clip binds the name to a setter.
struct AnimationTrack {
    std::string property;
    std::vector<Keyframe> keys;  // sorted by time
    Interpolation interpolation = Interpolation::Linear;
    /// Value at time t; before the first key the first value, after the last the last.
    float Evaluate(float t) const;
};

/// A call by name at a time in a clip; the Animator binds the name to a function.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

/// Property tracks and events over time. Shareable: it holds no bindings or state.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

    AnimationClip& AddTrack(std::string property, std::vector<Keyframe> keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& AddEvent(float time, std::string functionName);
    /// The clip's length; by default the time of its last key or event.
    AnimationClip& SetLength(float seconds);
    AnimationClip& SetLoop(bool loop) {
        loop_ = loop;
        return *this;
    }

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    void Grow(float t);

    std::string name_;
    bool loop_ = false;
    bool lengthSet_ = false;
    float length_ = 0;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;  // sorted by time
};

}  // namespace tv
