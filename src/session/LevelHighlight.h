#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace tv {

class Button;
class GameObject;

/// The tutorials' highlight overlay as the level's panels see it: the screen darkens, a
/// short message shows and one control is lifted above the dark to be pressed. The
/// overlay itself lives with the tutorials; the level reaches it only through this.
class LevelHighlight : public Behaviour {
public:
    enum class HighlightMessageType : int32_t { UpgradeHealth = 0, Default = 1 };

    /// Shows the overlay after `delayBakcground` seconds (real time).
    virtual void Activate(HighlightMessageType messageType, float delayBakcground,
                          bool dontAnimateButton) = 0;
    virtual void Deactivate() = 0;
    virtual void SetHighButton(Button* button) = 0;
    virtual void SetHighObject(GameObject* object) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetDontDeactivate() = 0;
    /// Run with 0 when the overlay closes.
    virtual void SetSpecialAction(std::function<void(int)> action) = 0;
};

}  // namespace tv
