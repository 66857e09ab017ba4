/*
 * Runs one swatch, from press to choice to look. A click goes through Clicked to Select, which
 * tells the view and the palette and lights the swatch. Presses are timed in Update; one held long
 * enough goes to the palette instead, and longFired_ makes Clicked drop the click that follows.
 * All changes of size go through Lift.
 */
#include "colouring/view/PaletteColor.h"

#include <string>

#include "colouring/NumberColors.h"
#include "colouring/view/ColorPalette.h"
#include "colouring/view/TapTracker.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "session/ISoundPlayer.h"

namespace tv {

namespace {
constexpr float kMoveCancelsPress = 24;  // pixels: a finger that moved this far scrolls the strip
constexpr float kLiftSeconds = 0.16f;

void Show(const Ref<UIImage>& img, bool on) {
    if (UIImage* i = img.get()) i->gameObject()->SetActive(on);
}
}  // namespace

void PaletteColor::SetMyFPC(const ForPaletteColor& entry, int fpcIndex) {
    fpc = entry;
    myFPCIndex = fpcIndex;
    Show(black, false);
    SetDeselectedLook();
    // The plain look comes first, as SetInactive then darkens the swatch and shows the black layer
    // over that state.
    SetMyColor(entry.myCI.color);
    if (entry.uncollected) {
        SetInactive();
        SetTextColor(entry.myCI.color, true);
    } else {
        SetTextColor(entry.myCI.color, false);
    }
}

void PaletteColor::SetMyUIPicturColorizer(UIPictureColorizer* view) {
    myUIPicturColorizer = view;
    if (Button* b = button.get()) {
        b->clickSound = false;  // Select plays the click, also when the view selects
        Ref<PaletteColor> self = this;
        b->onClick.AddListener([self] {
            if (PaletteColor* pc = self.get()) pc->Clicked();
        });
    }
}

void PaletteColor::Clicked() {
    // The finger that held for a long press lifts without choosing the colour again.
    if (longFired_) {
        longFired_ = false;
        return;
    }
    if (interactable) Select();
}

void PaletteColor::Select() {
    if (UIPictureColorizer* v = myUIPicturColorizer.get()) v->SetCurrentFPCIndex(myFPCIndex);
    ColorPalette* palette = myPallete.get();
    // Deselecting comes before this swatch's own look, so choosing the selected swatch again still
    // ends with it lit.
    if (palette) palette->DeselectLastPalletColor();
    SetSelectedLook(fpc.myCI.color);
    if (palette) palette->SelectLastPaletteColor(this);
    ISoundPlayer::Click(engine());
}

void PaletteColor::SetSelectedLook(Color color) {
    selected_ = true;
    for (const Ref<UIImage>* part : {&background, &layerRing, &copyOfmain})
        if (UIImage* i = part->get()) {
            // Takes over the hue but keeps each layer's own alpha, so a faint glow stays faint.
            i->SetColor(Color(color.r, color.g, color.b, i->color().a));
            i->gameObject()->SetActive(true);
        }
    Lift(selectedScale);
}

void PaletteColor::SetDeselectedLook() {
    selected_ = false;
    Show(background, false);
    Show(layerRing, false);
    Show(copyOfmain, false);
    Lift(1);
}

void PaletteColor::Lift(float scale) {
    // The running tween is stopped first, or two of them would pull at the same scale.
    lift_.Kill();
    Transform* t = myImage ? myImage->transform() : nullptr;
    if (!t) return;
    TweenManager* tweens = engine().Get<TweenManager>();
    // An inactive swatch gets its final scale at once instead of an animation.
    if (!tweens || !isActiveAndEnabled()) {
        t->SetLocalScale({scale, scale, 1});
        return;
    }
    lift_ = tweens->Scale(t, scale, kLiftSeconds).SetEase(Ease::OutBack).SetUpdate(true);
}

void PaletteColor::SetInactive() {
    interactable = false;
    if (UIImage* b = background.get()) b->SetColor(Color::Black().WithAlpha(b->color().a));
    Show(black, true);
    if (Button* b = button.get()) b->SetInteractable(false);
}

void PaletteColor::SetTextColor(Color color, bool plain) {
    if (Text* t = myText.get()) t->SetColor(plain ? color : NumberColors::Palette(color));
}

void PaletteColor::SetMyText(const std::string& text) {
    if (Text* t = myText.get()) t->SetText(text);
}

void PaletteColor::SetMyColor(Color color) {
    if (UIImage* i = myImage.get()) i->SetColor(color);
}

void PaletteColor::Hide() {
    hidden_ = true;
    // Ends a hold in progress, so it cannot turn into a long press if the swatch is shown again.
    pressing_ = false;
    gameObject()->SetActive(false);
}

void PaletteColor::OnPointerDown(PointerEventData& e) {
    pressing_ = true;
    // A new press starts clean: a long press that never got its click must not swallow this one.
    longFired_ = false;
    pressedAt_ = time().unscaledTime;
    pressedWhere_ = e.position;
}

void PaletteColor::OnPointerUp(PointerEventData&) {
    // longFired_ is left alone here, for Clicked to read and reset.
    pressing_ = false;
}

void PaletteColor::Update() {
    if (!pressing_) return;
    if (Vec2::Distance(TapTracker::PointerUp(engine()), pressedWhere_) > kMoveCancelsPress) {
        pressing_ = false;
        return;
    }
    // Measured in unscaled time, so a changed time scale does not stretch the hold. With 0.5
    // seconds, a press at 10.0 fires in the first frame at 10.5 or later, and once only, since
    // pressing_ is cleared.
    if (time().unscaledTime - pressedAt_ >= longPressSeconds) {
        pressing_ = false;
        longFired_ = true;
        if (ColorPalette* p = myPallete.get()) p->LongPressed(this);
    }
}

}  // namespace tv
