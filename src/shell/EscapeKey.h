#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace tv {

/// The desktop's Esc (and a phone's back button): one per scene, doing what "back"
/// means there. Several presses in one frame count once; none counts while a rewarded
/// video is showing.
class EscapeKey : public Behaviour {
public:
    std::function<void()> onEscape;

protected:
    void Update() override;
};

}  // namespace tv
