#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Text;

/// The frame rate in a corner: milliseconds per frame and frames per second, counted
/// over `updateInterval` seconds of real time.
class ShowFPS_UI : public Behaviour {
public:
    float updateInterval = 1;
    float lastInterval = 0;
    int frames = 0;
    Ref<Text> fpsText;

    /// "16.7ms\n60 FPS" for 60 frames a second.
    static std::string Format(float fps);

protected:
    void Update() override;

private:
    double since_ = 0;
    bool counting_ = false;
};

}  // namespace tv
