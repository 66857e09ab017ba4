#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tv {

class Button;
class Colorizer;
class GameObject;
class UIImage;

/// A picture button of the older level grid: unlocked it shows its icon white and opens
/// the picture's stage panel; locked it is grey and does nothing.
class LevelSelectButton : public Behaviour {
public:
    Ref<UIImage> myIcon;
    Ref<Button> meAsButton;
    /// The stage panel's object, holding a StageSelectionPanel.
    Ref<GameObject> myStagesPnl;
    std::shared_ptr<const Colorizer> myColorizer;
    Color lockedTint{0.45f, 0.47f, 0.55f, 1};
    /// Shown while locked, when the button has one.
    Ref<GameObject> lockBadge;

    void SetUnlocked();
    void SetLocked();
    bool locked() const { return locked_; }
    /// Makes this the scene's current button, dims the screen and shows the stage panel with
    /// this button's picture.
    void OpenStagePanel();
    void CloseStagePanel();

private:
    bool locked_ = false;
};

}  // namespace tv
