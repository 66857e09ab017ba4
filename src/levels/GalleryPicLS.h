#pragma once
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class Button;
class Colorizer;
class PendingTexture;
class GameObject;
class GiftButton;
class RawImage;
class Text;
class Texture;
class UIImage;

/// A picture's display on the path, beside its last stage: the picture (its outline,
/// or the finished image once it is totally painted), a ring, the straight stick to the
/// path and the bended stick up to the next picture. A click opens the picture in the
/// colouring scene.
///
/// Without the picture's image (the picture builder has not made it) the display is a
/// plain card with the picture's name and a row of its colours.
class GalleryPicLS : public Behaviour {
public:
    Ref<RawImage> myGalRawImage;
    /// The paper the picture lies on, lighter while the picture is reached.
    Ref<UIImage> myPaperImg;
    Color paperColor{0.97f, 0.96f, 0.93f, 1};
    Color lockedPaperColor{0.45f, 0.48f, 0.58f, 1};
    /// Room between the display's edge and its picture, which keeps its proportions.
    float imageInset = 22;
    Ref<GameObject> myPlaceholder;  ///< the plain card shown without an image
    Ref<Text> myNameText;
    Ref<GameObject> myLockIcon;
    Template giftButtonPref;
    Ref<GiftButton> myGiftButton;
    /// Where the gift sits on the bended stick (from its middle).
    Vec2 posForGiftButton{0, 0};
    /// Where it sits on the display itself when there is no bended stick (the last picture).
    Vec2 posForGiftWithoutStick{0, 190};
    Ref<GameObject> myStick, myBendedStick;
    std::shared_ptr<Colorizer> myColorizer;
    Ref<UIImage> myRingImg;
    Color unpaintedColor{0.55f, 0.6f, 0.75f, 1};
    Color lockedColor{0.27f, 0.3f, 0.42f, 1};
    Color unlockedColor{0.4f, 0.86f, 1, 1};
    Ref<Button> meAsButton;
    Template stickFillPref, bendStickFillPref;
    bool totallyPainted = false;
    /// Whether a click can open the colouring scene in this build.
    bool canOpen = true;
    /// The plain card's row of the picture's colours: one dot per colour, at most `coloursShown`.
    Template colourDotPref;
    Ref<Transform> myColourRow;
    int coloursShown = 8;

    bool locked() const { return locked_; }

    void SetMyImage(std::shared_ptr<Texture> texture, bool totallyPainted);
    /// The same once `image` has been decoded; until then the display shows its paper
    /// (or, without an image at all, the plain card).
    void SetMyImageLater(std::shared_ptr<PendingTexture> image, bool totallyPainted);
    /// An image is on its way.
    bool imagePending() const { return pending_ != nullptr; }
    void SetMySticks(GameObject* straight, GameObject* bended);
    void SetMyColorizer(std::shared_ptr<Colorizer> colorizer) { myColorizer = std::move(colorizer); }
    /// A gift waits on this picture: with an action it opens it (the button then goes);
    /// without one it is shown locked and a press only says what opens it.
    void SetGiftButton(bool totallyPainted, std::function<void(int)> openPictureBox);
    /// No gift waits on this picture.
    void SetNoGift() {}
    void SetLocked(Color color);
    void SetUnlocked(Color color);
    void FillBendedStick();
    void FillStraightStick();
    void OpenColorizerScene();
    /// Fills the plain card's colour row from myColorizer.
    void ShowColours();

protected:
    void Update() override;

private:
    void ApplyLook();
    void Tint(GameObject* stick, Color c);
    int PictureIndex() const;
    bool locked_ = false;
    bool statusSet_ = false;
    std::shared_ptr<PendingTexture> pending_;
};

}  // namespace tv
