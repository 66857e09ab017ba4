/*
 * Builds and colours one picture's display on the level path, together with its sticks, gift and
 * colour dots. An image arrives at once through SetMyImage or later through SetMyImageLater, in
 * which case Update polls it and hands it on. Image and status may come in either order, because
 * both end in ApplyLook, which combines the locked, painted and pending state. The sticks have to
 * be set before they can be tinted, filled or given a gift, and the gift has to exist before
 * FillBendedStick can animate it.
 */
#include "levels/GalleryPicLS.h"

#include <algorithm>
#include <string>

#include "colouring/Colorizer.h"
#include "colouring/ColorizersProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/runtime/AsyncTextureLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gallery/GiftButton.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"
#include "shell/AnimationEvents.h"

namespace tv {

int GalleryPicLS::PictureIndex() const {
    // Without a colorizer the index is -1, and that value is passed on to the gift and to the
    // colouring scene.
    return myColorizer ? myColorizer->myIndex : -1;
}

void GalleryPicLS::SetMyImage(std::shared_ptr<Texture> texture, bool painted) {
    totallyPainted = painted;
    // Taken now because the texture is moved away further down and would then test as null.
    const bool has = texture != nullptr;
    if (RawImage* r = myGalRawImage.get()) {
        // The picture keeps its proportions inside the display.
        RectTransform* frame = RectTransform::Get(gameObject());
        RectTransform* rt = RectTransform::Get(r->gameObject());
        if (has && frame && rt && texture->width() > 0 && texture->height() > 0) {
            const Vec2 room = frame->sizeDelta() - Vec2{2 * imageInset, 2 * imageInset};
            const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
            // The smaller ratio makes the whole picture fit. A frame of 244 by 244 with an inset
            // of 22 leaves 200 by 200; a texture of 400 by 200 gets k = 0.5 and is shown at 200 by
            // 100.
            const float k = std::min(room.x / w, room.y / h);
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetSizeDelta({w * k, h * k});
            rt->SetAnchoredPosition({0, 0});
        }
        r->SetTexture(std::move(texture));
        r->gameObject()->SetActive(has);
    }
    // The plain card is for a picture with no image at all; while one is still being decoded it
    // stays hidden.
    if (GameObject* p = myPlaceholder.get()) p->SetActive(!has && !pending_);
    ApplyLook();
}

void GalleryPicLS::SetMyImageLater(std::shared_ptr<PendingTexture> image, bool painted) {
    // Set before the call below, which would otherwise find nothing pending and show the plain
    // card.
    pending_ = std::move(image);
    SetMyImage(nullptr, painted);
}

void GalleryPicLS::Update() {
    if (!pending_ || !pending_->ready()) return;
    // Emptied before SetMyImage runs, so that a null texture from Take brings up the plain card
    // instead of counting as still on its way.
    std::shared_ptr<PendingTexture> done = std::move(pending_);
    pending_.reset();
    SetMyImage(done->Take(), totallyPainted);
}

// The picture and its paper as the status asks: a locked picture dim on dim paper, a
// reached one on white paper, coloured once it is totally painted.
void GalleryPicLS::ApplyLook() {
    RawImage* r = myGalRawImage.get();
    // Counts an image on its way as a picture, so the paper already has its colour while decoding.
    // The plain card keeps its own paper colour.
    const bool picture = pending_ || (r && r->gameObject()->activeSelf());
    // Locked wins over totally painted, so a locked picture stays dim whatever its paint state.
    if (r)
        r->SetColor(locked_          ? unpaintedColor.WithAlpha(0.7f)
                    : totallyPainted ? Color::White()
                                     : unpaintedColor);
    // The paper is left alone until SetLocked or SetUnlocked has given a status.
    if (UIImage* p = myPaperImg.get(); p && picture && statusSet_)
        p->SetColor(locked_ ? lockedPaperColor : paperColor);
}

void GalleryPicLS::SetMySticks(GameObject* straight, GameObject* bended) {
    myStick = straight;
    myBendedStick = bended;
}

void GalleryPicLS::Tint(GameObject* stick, Color c) {
    if (!stick) return;
    if (UIImage* img = stick->GetComponent<UIImage>()) img->SetColor(c);
}

// The colour passed in goes to the ring only; both sticks take lockedColor.
void GalleryPicLS::SetLocked(Color color) {
    locked_ = true;
    statusSet_ = true;
    ApplyLook();
    if (Button* b = meAsButton.get()) b->SetInteractable(false);
    if (UIImage* ring = myRingImg.get()) ring->SetColor(color);
    if (Text* t = myNameText.get()) t->SetColor(t->color().WithAlpha(0.45f));
    if (GameObject* l = myLockIcon.get()) l->SetActive(true);
    // A picture not reached yet hangs on a path not reached yet.
    Tint(myStick.get(), lockedColor);
    Tint(myBendedStick.get(), lockedColor);
}

void GalleryPicLS::SetUnlocked(Color color) {
    locked_ = false;
    statusSet_ = true;
    ApplyLook();
    // Being unlocked is not enough for a click: canOpen must allow it too.
    if (Button* b = meAsButton.get()) b->SetInteractable(canOpen);
    if (UIImage* ring = myRingImg.get()) ring->SetColor(color);
    if (Text* t = myNameText.get()) t->SetColor(t->color().WithAlpha(1));
    if (GameObject* l = myLockIcon.get()) l->SetActive(false);
    Tint(myStick.get(), color);
    // The straight stick leads to this picture and takes the given colour, but the bended one goes
    // on to the next picture and lights up only when this one is totally painted.
    Tint(myBendedStick.get(), totallyPainted ? unlockedColor : lockedColor);
}

void GalleryPicLS::SetGiftButton(bool painted, std::function<void(int)> openPictureBox) {
    (void)painted;  // the action says it: only a totally painted picture's gift opens
    if (!giftButtonPref) return;
    GameObject* stick = myBendedStick.get();
    // Hangs the gift on the bended stick, or on the display itself when there is none; the
    // position further down is chosen by the same test.
    Transform* parent = stick ? stick->transform() : transform();
    GameObject* go = gameObject()->scene()->Instantiate(giftButtonPref, parent);
    GiftButton* gift = go ? go->GetComponentInChildren<GiftButton>(true) : nullptr;
    if (!gift) return;
    myGiftButton = gift;
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition(stick ? posForGiftButton : posForGiftWithoutStick);
    // Drops the listeners that came with the template before the gift is set up for this picture.
    if (Button* b = gift->myButton.get()) b->onClick.RemoveAllListeners();
    // An empty action means the gift cannot be opened yet, so it gets its locked look and no
    // picture index.
    if (!openPictureBox) {
        gift->SetLockedLook();
        return;
    }
    gift->SetOpensGift(PictureIndex(), std::move(openPictureBox));
    gift->SetUnlockedLook();
}

void GalleryPicLS::FillBendedStick() {
    GameObject* stick = myBendedStick.get();
    if (!stick) return;
    Tint(stick, lockedColor);
    GameObject* fill = bendStickFillPref
                           ? gameObject()->scene()->Instantiate(bendStickFillPref, stick->transform())
                           : nullptr;
    // Puts the fill ahead of a gift that already hangs on the same stick.
    if (fill) fill->transform()->SetAsFirstSibling();
    GiftButton* gift = myGiftButton.get();
    if (!gift) return;
    // The gift waits, plain, until the fill reaches it; then it turns to colour.
    if (Button* b = gift->myButton.get()) b->SetInteractable(false);
    gift->SetLockedLook();
    // The event may fire after the gift has gone, so the handler holds a Ref and tests it.
    Ref<GiftButton> g(gift);
    AnimationEvents* events = fill ? fill->GetComponentInChildren<AnimationEvents>(true) : nullptr;
    // Without a fill or its events nothing would ever call back, so the gift's unlock animation
    // then starts at once.
    if (events)
        events->event1 = [g] {
            if (g) g->SetUnlockAnim();
        };
    else
        gift->SetUnlockAnim();
}

void GalleryPicLS::FillStraightStick() {
    GameObject* stick = myStick.get();
    if (!stick) return;
    // Back to the locked colour first, so the fill has an unlit stick to run over.
    Tint(stick, lockedColor);
    if (stickFillPref) gameObject()->scene()->Instantiate(stickFillPref, stick->transform());
}

void GalleryPicLS::ShowColours() {
    Transform* row = myColourRow.get();
    if (!row || !colourDotPref || !myColorizer) return;
    int shown = 0;
    for (const ColorIndex& ci : myColorizer->colorInds) {
        // With coloursShown at 8, the counts 0 to 7 each add a dot and the ninth colour ends the
        // loop. Dots are added to the row without clearing it, so a second call would repeat them.
        if (shown++ >= coloursShown) break;
        GameObject* dot = gameObject()->scene()->Instantiate(colourDotPref, row);
        if (UIImage* img = dot ? dot->GetComponent<UIImage>() : nullptr) img->SetColor(ci.color);
    }
}

void GalleryPicLS::OpenColorizerScene() {
    if (ColorizersProgression* p = ColorizersProgression::Instance.get())
        p->colorizerToShowIndex = PictureIndex();
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::ColorizerScene),
                             std::string(SceneNames::LevelSelection));
}

}  // namespace tv
