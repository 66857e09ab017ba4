#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tv {

class Button;
class Collider2D;
class GalleryManager;
class GameObject;
class GiftButton;
class PendingTexture;
class RawImage;
class RectTransform;
class Sprite;
class Text;
class Texture;
class UIImage;

/// One picture of the gallery: its finished image once totally painted, else its
/// numbered outline; dim and closed while the player has not reached it. A click on an
/// open picture opens it in the colouring scene. The image is drawn only while the
/// entry's collider touches the scene's visibility zone.
class GalleryPicture : public Behaviour {
public:
    static constexpr const char* kVisibilityZoneTag = "visibilityZone";

    Ref<RawImage> myRawImage;
    Ref<RectTransform> myRawImageRT;
    /// The sprite form of the display (the gallery shows textures).
    Ref<UIImage> myImage;
    Ref<RectTransform> myImageRT;
    Ref<Button> meAsButton;
    bool locked = false;
    bool totallyPainted = false;
    int myIndex = 0;
    Ref<RectTransform> posForGift;
    Ref<GalleryManager> galleryManager;
    Template giftButtonPref;
    Color lockedColor{0.42f, 0.46f, 0.6f, 0.55f};
    Color unlockedColor{0.93f, 0.95f, 1, 1};

    // The card around the picture.
    Ref<UIImage> myPaper;  ///< behind the image, its size; seen until the image is in
    Color paperColor{0.97f, 0.96f, 0.93f, 1};
    Color lockedPaperColor{0.36f, 0.39f, 0.52f, 1};
    Ref<GameObject> lockBadge;
    Ref<GameObject> downloadBadge;
    Ref<Text> nameText;
    Ref<Text> statusText;
    std::string openText = "Tap to colour";
    std::string paintedText = "Finished";
    std::string lockedText = "Reach level {0}.1";
    std::string lockedFirstText = "Win the first level";
    Ref<GiftButton> myGiftButton;

    /// Shows the texture at its own size (the gallery then fits it).
    void SetMyImage(std::shared_ptr<Texture> texture);
    void SetMyImage(std::shared_ptr<Sprite> sprite);
    /// The same once `image` is decoded; the fit waits for it. Until then the paper shows.
    void SetMyImageLater(std::shared_ptr<PendingTexture> image);
    void SetLockedStatus(bool locked, bool totallyPainted);
    void CheckLockedStatusAppearance();
    /// A gift waits on this picture: with an action it opens (and the button goes), without
    /// one it is shown locked.
    void SetGiftButton(std::function<void(int)> giftGiving);
    /// The picture's files still have to be downloaded before it can be coloured.
    void SetDownloadNeeded(bool needed);
    RectTransform* GetImageRectTransform() const;

    bool imageShown() const;
    bool inVisibilityZone() const { return inZone_; }
    bool hasImage() const { return hasImage_; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    void ApplyImageVisibility();
    std::shared_ptr<PendingTexture> pending_;
    bool hasImage_ = false;
    bool inZone_ = false;
};

}  // namespace tv
