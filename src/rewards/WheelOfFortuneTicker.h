#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class AudioClip;
class GameObject;

/// Clicks as the pegs of the turning wheel pass the pointer, and gives the pointer a
/// small kick each time. The pegs sit on the sector borders; a peg passes when the
/// wheel's z angle crosses a border (every 360 ÷ `pegs` degrees, `pegOffset` from 0).
class WheelOfFortuneTicker : public Behaviour {
public:
    std::shared_ptr<AudioClip> tickSound;
    Ref<GameObject> wheel;
    /// The pointer that kicks back when a peg passes (optional).
    Ref<GameObject> pointer;
    int pegs = 10;
    float pegOffset = 0;
    /// Degrees the pointer is kicked, and how fast it settles back (per second).
    float kickDegrees = 18;
    float settlePerSecond = 10;

    int ticks = 0;

protected:
    void Start() override;
    void Update() override;

private:
    long long Border(float angle) const;
    long long lastBorder_ = 0;
    float kick_ = 0;
    float pointerRest_ = 0;
};

}  // namespace tv
