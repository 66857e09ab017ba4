#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace tv {

class Button;
class Engine;

/// The desktop's Esc (and a phone's back button): one per scene, doing what "back"
/// means there. Several presses in one frame count once; none counts while a rewarded
/// video is showing.
class EscapeKey : public Behaviour {
public:
    std::function<void()> onEscape;

    /// True when a tap on the button's centre would press it now: it is shown, it takes
    /// presses, and nothing (a panel, a highlight's dim) lies over it. Esc standing in for
    /// an on-screen back button asks this first.
    static bool WouldTakeATap(const Engine& engine, const Button& button);

protected:
    void Update() override;
};

}  // namespace tv
