#pragma once

namespace tv {

/// What buttons and toggles play when the player clicks them. The game registers one
/// with Engine::Provide<IClickSound>; without one, clicks are silent.
class IClickSound {
public:
    virtual ~IClickSound() = default;
    virtual void PlayClick() = 0;

protected:
    IClickSound() = default;
    IClickSound(const IClickSound&) = default;
    IClickSound& operator=(const IClickSound&) = default;
};

}  // namespace tv
