#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tv {

class Animator;

/// Asks the player to rate the game in the store. Its animators have the triggers
/// "open" and "close"; Deactivate is the event at the end of the closing.
class RatePanel : public Behaviour {
public:
    Ref<Animator> myAnimator;
    Ref<Animator> parentPanelAnimator;
    Ref<GameObject> parentPanel;
    /// The store page; without one (not set in the build) rating opens nothing.
    std::string storeUrl;

    void Show();
    void Hide();
    void Rate();
    void Deactivate();
};

}  // namespace tv
