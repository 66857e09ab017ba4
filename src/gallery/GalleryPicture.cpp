/*
 * Shows one gallery card: the picture, the paper behind it, its badges, its texts and its gift. An
 * image given to SetMyImageLater waits in pending_ until Update finds it ready; SetMyImage then
 * sizes it, has the manager fit it and refreshes the card. The picture is visible only while
 * hasImage_ and inZone_ are both true. SetMyImage sets the first, the trigger callbacks set the
 * second, and ApplyImageVisibility combines them.
 */
#include "gallery/GalleryPicture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/GalleryManager.h"
#include "gallery/GiftButton.h"

namespace tv {

namespace {

// Fills the first {0} only: "Reach level {0}.1" with 4 becomes "Reach level 4.1". Text without the
// mark comes back unchanged.
std::string Format(std::string text, int value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

RectTransform* GalleryPicture::GetImageRectTransform() const {
    if (RectTransform* rt = myRawImageRT.get()) return rt;
    return myRawImage ? RectTransform::Get(myRawImage->gameObject()) : nullptr;
}

// The order matters. The rect takes the texture's own size first because FitImage scales the size
// it finds, and that size is read before the texture is moved away into the RawImage. A null
// texture, or one with a zero side, counts as no image: the rect keeps its size and the picture is
// hidden.
void GalleryPicture::SetMyImage(std::shared_ptr<Texture> texture) {
    hasImage_ = texture && texture->width() > 0 && texture->height() > 0;
    if (RectTransform* rt = GetImageRectTransform(); rt && hasImage_)
        rt->SetSizeDelta({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    if (RawImage* r = myRawImage.get()) r->SetTexture(std::move(texture));
    if (hasImage_)
        if (GalleryManager* m = galleryManager.get()) m->FitImage(*this);
    ApplyImageVisibility();
    CheckLockedStatusAppearance();
}

// This form neither sets hasImage_ nor asks for a fit, so the visibility zone has no effect on it.
void GalleryPicture::SetMyImage(std::shared_ptr<Sprite> sprite) {
    UIImage* img = myImage.get();
    if (!img) return;
    img->SetSprite(sprite);
    if (RectTransform* rt = myImageRT ? myImageRT.get() : RectTransform::Get(img->gameObject()); rt && sprite)
        rt->SetSizeDelta({sprite->rect().width, sprite->rect().height});
}

// A null image clears the picture at once. A new one replaces an image still waiting, whose result
// this card then never takes.
void GalleryPicture::SetMyImageLater(std::shared_ptr<PendingTexture> image) {
    pending_ = std::move(image);
    if (!pending_) SetMyImage(std::shared_ptr<Texture>());
}

void GalleryPicture::Update() {
    if (!pending_ || !pending_->ready()) return;
    // Moved to a local so that pending_ is already empty when SetMyImage runs and the result is
    // taken only once.
    std::shared_ptr<PendingTexture> done = std::move(pending_);
    pending_.reset();
    SetMyImage(done->Take());
}

void GalleryPicture::LateUpdate() {
    // The paper is the picture's own size, so it shows as the picture's shape until it is in.
    RectTransform* image = GetImageRectTransform();
    RectTransform* paper = myPaper ? RectTransform::Get(myPaper->gameObject()) : nullptr;
    if (image && paper && paper->sizeDelta() != image->sizeDelta()) paper->SetSizeDelta(image->sizeDelta());
}

// Checks both switches that ApplyImageVisibility sets, so it is false if either the component or
// its object is off.
bool GalleryPicture::imageShown() const {
    const RawImage* r = myRawImage.get();
    return r && r->enabled() && r->gameObject()->activeSelf();
}

void GalleryPicture::ApplyImageVisibility() {
    RawImage* r = myRawImage.get();
    if (!r) return;
    const bool show = inZone_ && hasImage_;
    r->SetEnabled(show);
    r->gameObject()->SetActive(show);
}

// Colliders with another tag are ignored, so inZone_ follows the visibility zone alone.
void GalleryPicture::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(kVisibilityZoneTag)) return;
    inZone_ = true;
    ApplyImageVisibility();
}

void GalleryPicture::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->CompareTag(kVisibilityZoneTag)) return;
    inZone_ = false;
    ApplyImageVisibility();
}

// Both flags are stored before the refresh, which reads them from the members.
void GalleryPicture::SetLockedStatus(bool isLocked, bool painted) {
    locked = isLocked;
    totallyPainted = painted;
    CheckLockedStatusAppearance();
}

// Locked wins over painted in the tint and the text alike. A card without a manager is treated as
// if the colouring scene were available.
void GalleryPicture::CheckLockedStatusAppearance() {
    const GalleryManager* m = galleryManager.get();
    if (Button* b = meAsButton.get()) b->SetInteractable(!locked && (!m || m->canOpenColorizer));
    if (RawImage* r = myRawImage.get())
        r->SetColor(locked ? lockedColor : totallyPainted ? Color::White() : unlockedColor);
    if (UIImage* p = myPaper.get()) p->SetColor(locked ? lockedPaperColor : paperColor);
    if (GameObject* l = lockBadge.get()) l->SetActive(locked);
    // Picture 0 has its own locked text because the numbered one would read "Reach level 0.1".
    if (Text* t = statusText.get())
        t->SetText(locked           ? (myIndex == 0 ? lockedFirstText : Format(lockedText, myIndex))
                   : totallyPainted ? paintedText
                                    : openText);
}

void GalleryPicture::SetDownloadNeeded(bool needed) {
    if (GameObject* d = downloadBadge.get()) d->SetActive(needed);
}

// myIndex must already be set, since its value is handed to the gift here. Each call creates
// another gift, so call it once per card.
void GalleryPicture::SetGiftButton(std::function<void(int)> giftGiving) {
    if (!giftButtonPref) return;
    GameObject* go = gameObject()->scene()->Instantiate(giftButtonPref, transform());
    GiftButton* gift = go ? go->GetComponentInChildren<GiftButton>(true) : nullptr;
    if (!gift) return;
    myGiftButton = gift;
    if (RectTransform* at = posForGift.get()) {
        Vec2 c[4];
        at->GetWorldCorners(c);
        // Half the sum of corners 0 and 2 is the middle of the rect: (10, 20) and (30, 60) give
        // (20, 40). The gift keeps its own z.
        go->transform()->SetPosition(Vec3((c[0] + c[2]) * 0.5f, go->transform()->position().z));
    }
    if (giftGiving) {
        gift->SetOpensGift(myIndex, std::move(giftGiving));
        gift->SetUnlockedLook();
    } else {
        gift->SetLockedLook();
    }
}

}  // namespace tv
