#pragma once

namespace tv {

class Transform;

/// What a colour pickup reports to the level's colour targets. The colour target
/// manager implements it; a pickup finds it through its `colorManager`.
class ColorPickupReceiver {
public:
    virtual ~ColorPickupReceiver() = default;
    virtual void SetColorCollected(int index) = 0;
    /// The in-game indicator the pickup flies into, or null.
    virtual Transform* GetIndicator(int index) = 0;
    virtual void SetIndicFilled(int index) = 0;
    virtual void SetCCDestroyed(int index) = 0;
};

}  // namespace tv
