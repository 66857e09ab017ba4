#pragma once
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class Animator;
class Button;
class MessageBox;
class Sprite;
class UIImage;

/// A picture's gift on the level path and in the gallery: a gift box, plain and dim while
/// the picture is unfinished (a press only says what it takes), in colour once the picture
/// is totally painted, when a press opens it. Its owner decides what opening does.
class GiftButton : public Behaviour {
public:
    /// The message a press on the locked gift shows (a hidden template in the scene).
    Ref<MessageBox> messageBox;
    Ref<Button> myButton;
    Ref<UIImage> myImage;       ///< the gift in its plain form
    Ref<UIImage> myColorImage;  ///< the gift in colour, over myImage (seen while it unlocks)
    std::shared_ptr<Sprite> coloredSprite, whiteSprite;
    Color colorForLocked{0.55f, 0.6f, 0.75f, 1};
    /// A burst of sparks, played under the scene's "UIParticlePanel".
    Template particleUIPref;
    /// A gentle pulse and a soft light while the gift waits to be opened; off while it is locked.
    Ref<Animator> attention;
    Ref<GameObject> unlockedGlow;
    float unlockSeconds = 1;
    float particleSeconds = 1;
    /// How much the unlocked gift grows over the locked one.
    float unlockedGrowth = 1.2f;

    void SetLockedLook();
    /// In colour, untinted, a little larger.
    void SetUnlockedLook();
    /// Fades from the plain gift to the coloured one over unlockSeconds of real time; the
    /// button can be pressed from the first frame after.
    void SetUnlockAnim();
    void SaveColorSetting() { SetUnlockedLook(); }
    /// Replaces the run-time click listeners by one that calls action(pictureIndex).
    void SetGiftGiving(int pictureIndex, std::function<void(int)> action);
    /// What the owners do with an unlocked gift: the click (bindings and listeners alike)
    /// becomes one that calls action(pictureIndex), bursts the sparks and takes the button
    /// away.
    void SetOpensGift(int pictureIndex, std::function<void(int)> action);
    void ShowParticleEffect();
    /// Shows a copy of messageBox.
    void PressButton();

    bool unlocking() const { return unlocking_; }
    bool unlockedLook() const { return grown_; }

private:
    Routine UnlockAnim();
    void SetClickable(bool on);
    void SetWaiting(bool on);
    bool grown_ = false;
    bool unlocking_ = false;
};

}  // namespace tv
