#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace tv {

/// Relays events an animation raises (a loop completed, a marked moment) to code.
class AnimationEvents : public Behaviour {
public:
    std::function<void()> OnLoopComplete;
    std::function<void()> event1;

    void LoopCompleted() {
        if (OnLoopComplete) OnLoopComplete();
    }
    void Event1() {
        if (event1) event1();
    }
};

}  // namespace tv
