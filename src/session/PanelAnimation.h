#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace tv {

/// How a pop-up panel of the level opens and closes through its animation without
/// knowing who animates it (the app's shell does). A panel asks to open and shows
/// itself directly when the request is refused (false); it asks to close and hides
/// itself directly on false, otherwise it leaves the rest of its closing to the close
/// event. Events run once: they are cleared when the closing ends.
class PanelAnimation : public Behaviour {
public:
    /// Shows the panel's object and starts the opening; true when the animation (or an
    /// instant appearance) takes care of showing it.
    virtual bool SetAnimAtionToOpen() = 0;
    /// Starts the closing; true when the panel was open and is now closing.
    virtual bool SetAnimationToClose() = 0;
    virtual void SetAnimationOpenEvent(std::function<void()> callback) = 0;
    virtual void SetAnimationMidEvent(std::function<void()> callback) = 0;
    virtual void SetAnimationCloseEvent(std::function<void()> callback) = 0;
    /// Switches the animation off: the panel then appears and goes at once, at rest.
    virtual void DisableAnimation() = 0;
    virtual bool CheckIfAnimationEnabled() const = 0;
};

}  // namespace tv
