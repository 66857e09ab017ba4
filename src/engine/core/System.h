#pragma once

namespace tv {

class Engine;

/// An engine service that takes part in the frame (input, physics, tweens, UI,
/// rendering). Each hook runs at its fixed place in Engine::Tick.
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame(Engine&) {}              ///< input
    virtual void FixedStep(Engine&, float) {}        ///< physics step + its queued contacts
    virtual void Animate(Engine&) {}                 ///< tweens and animators
    virtual void Layout(Engine&) {}                  ///< UI layout
    virtual void Visibility(Engine&) {}              ///< renderer visibility callbacks
    virtual void Render(Engine&) {}                  ///< draw and present
    virtual void AfterSceneChange(Engine&) {}        ///< a new scene became active
};

}  // namespace tv
