/*
 * Switches one area between its looks and passes taps on. A tap comes in through the hit test's
 * click or through MyCADummyPressed; both end in TryManualColor, which only raises the event, and
 * whoever handles it calls ManualColor to paint. The fades share one handle, anim_, so the methods
 * that set the area's colour stop a running fade first, or it would go on writing over the new
 * colour. colorMain is the colour a painted area returns to when it is untagged.
 */
#include "colouring/ColorArea.h"

#include "colouring/ColoringTestManager.h"
#include "colouring/DummyCACollider.h"
#include "colouring/HitTest.h"
#include "colouring/NumberColors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiTweens.h"

namespace tv {

void ColorArea::Awake() {
    // Graphics not wired by the view builder are the ones on the area's own object.
    if (!myImage) myImage = GetComponent<UIImage>();
    if (!myRawImage) myRawImage = GetComponent<RawImage>();
    if (!mySpriteRenderer) mySpriteRenderer = GetComponent<SpriteRenderer>();
    if (!myHitTest) myHitTest = GetComponent<HitTest>();
}

// Follows colorRelates strictly: if that graphic is missing, the answer is white even when another
// graphic is there.
Color ColorArea::GetMyColor() const {
    switch (colorRelates) {
        case ColorFrom::Image:
            if (UIImage* i = myImage.get()) return i->color();
            break;
        case ColorFrom::SpriteRenderer:
            if (SpriteRenderer* s = mySpriteRenderer.get()) return s->color();
            break;
        case ColorFrom::RawImage:
            if (RawImage* r = myRawImage.get()) return r->color();
            break;
    }
    return Color::White();
}

Color ColorArea::GetColorOfMyImage() const {
    if (SpriteRenderer* s = mySpriteRenderer.get()) return s->color();
    if (UIImage* i = myImage.get()) return i->color();
    if (RawImage* r = myRawImage.get()) return r->color();
    return Color::White();
}

void ColorArea::SetGraphicColor(Color c) {
    // A raw image wins whatever colorRelates says, so the RawImage case below is reached only
    // without one and has nothing to set.
    if (RawImage* r = myRawImage.get()) {
        r->SetColor(c);
        return;
    }
    switch (colorRelates) {
        case ColorFrom::Image:
            if (UIImage* i = myImage.get()) i->SetColor(c);
            break;
        case ColorFrom::SpriteRenderer:
            if (SpriteRenderer* s = mySpriteRenderer.get()) s->SetColor(c);
            break;
        case ColorFrom::RawImage:
            break;
    }
}

void ColorArea::StopColorAnim(bool complete) {
    anim_.Kill(complete);
    // The emptied handle makes ColorAnimRunning report false until the next fade starts.
    anim_ = {};
}

void ColorArea::ColorWhite(bool zeroAlpha) {
    StopColorAnim();
    SetGraphicColor(zeroAlpha ? Color::White().WithAlpha(0) : Color::White());
}

void ColorArea::ColorNormal(Color color) {
    StopColorAnim();
    SetGraphicColor(color);
    colorMain = color;
    coloredInNormalColor = true;
}

void ColorArea::ColorNormalWithNoArg() {
    StopColorAnim();
    if (RawImage* r = myRawImage.get()) r->SetColor(colorMain);
}

void ColorArea::ColorNormalSlow() {
    ColorChangeAnim(colorMain, true, ColoringTestManager::slowColOnePieceTime,
                    [this] { coloredInNormalColor = true; });
}

void ColorArea::ColorChangeAnim(Color color, bool overrideTime, float time,
                                std::function<void()> onComplete) {
    StopColorAnim();
    RawImage* r = myRawImage.get();
    const float duration = overrideTime ? time : ColoringTestManager::colorManualTime;
    // With nothing to fade, or no time to do it in, the change is immediate; onComplete still
    // runs, so ColorNormalSlow sets its flag on this path too.
    if (!r || duration <= 0) {
        if (r) r->SetColor(color);
        if (onComplete) onComplete();
        return;
    }
    anim_ = DOColor(r, color, duration);
    // Without a tween service the colour is set at once and the handle is empty.
    if (!anim_.IsActive()) {
        if (onComplete) onComplete();
        return;
    }
    anim_.SetLink(this);
    if (onComplete) anim_.OnComplete(std::move(onComplete));
}

void ColorArea::MakeLookLikeUncolored() {
    StopColorAnim();
    if (RawImage* r = myRawImage.get()) r->SetColor(Color::White());
    // Only the look is reset: colorMain and manuallyColored stay, so ColorNormalSlow can bring the
    // colour back.
    coloredInNormalColor = false;
}

void ColorArea::TagColor(Color rendColor, Color textColor) {
    if (manuallyColored) return;
    ColorChangeAnim(rendColor, false, 0);
    ColorText(textColor);
    if (GameObject* t = tutorialObj.get()) t->SetActive(true);
}

void ColorArea::UntagColor(Color rendColor, Color textColor) {
    // A painted area fades to its own colour instead of rendColor, though textColor is applied
    // either way.
    ColorChangeAnim(manuallyColored ? colorMain : rendColor, false, 0);
    ColorText(textColor);
    if (GameObject* t = tutorialObj.get()) t->SetActive(false);
}

void ColorArea::EnableInteraction() {
    if (UIImage* i = myImage.get()) i->raycastTarget = true;
    if (RawImage* r = myRawImage.get()) r->raycastTarget = true;
    // The proxy has its own flag, which ClickOnField reads, so it must change together with
    // interactionEnabled.
    if (DummyCACollider* d = myDummyCollider.get()) d->interactionEnabled = true;
    interactionEnabled = true;
}

void ColorArea::DisableInteraction() {
    if (UIImage* i = myImage.get()) i->raycastTarget = false;
    if (RawImage* r = myRawImage.get()) r->raycastTarget = false;
    if (DummyCACollider* d = myDummyCollider.get()) d->interactionEnabled = false;
    interactionEnabled = false;
}

void ColorArea::SetButtonEvent() {
    HitTest* h = myHitTest.get();
    if (!h) return;
    h->SetInteractable(true);
    // The handler holds a Ref rather than `this`, and checks it at each click in case the area is
    // gone by then.
    Ref<ColorArea> self = this;
    h->SetClickEvenet([self] {
        if (ColorArea* a = self.get()) a->TryManualColor();
    });
}

void ColorArea::SetText(const std::string& text) {
    // The label is made once and reused; one hidden by DisableText is not made active again here.
    if (!myText) {
        GameObject* go = gameObject()->scene()->CreateGameObject("myNumber", transform());
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({130, 120});
        auto* label = go->AddComponent<Text>();
        label->alignment = TextAnchor::MiddleCenter;
        label->fontSize = 80;
        // The number lies over the area and must not take the taps meant for it.
        label->raycastTarget = false;
        myText = label;
    }
    myText->SetText(text);
}

void ColorArea::DisableText() {
    if (Text* t = myText.get()) t->gameObject()->SetActive(false);
}

void ColorArea::ColorText(Color color) {
    if (Text* t = myText.get()) t->SetColor(color);
}

void ColorArea::MakeTextBlack() {
    ColorText(Color::Black());
}

void ColorArea::SetContrastTextColor() {
    ColorText(NumberColors::Contrast(colorMain));
}

void ColorArea::TryManualColor() {
    if (manuallyColored) return;
    // Nothing is marked here, so further taps raise the event again until ManualColor has run.
    OnTapped.Emit(*this);
}

void ColorArea::MyCADummyPressed() {
    if (interactionEnabled) TryManualColor();
}

void ColorArea::ManualColor(const ColorIndex& ci) {
    // White comes first so that the fade starts from it, and colorMain is set before
    // SetContrastTextColor, which reads it.
    ColorWhite();
    colorMain = ci.color;
    ColorChangeAnim(ci.color, false, 0);
    SetContrastTextColor();
    manuallyColored = true;
    DisableInteraction();
    if (GameObject* t = tutorialObj.get()) t->SetActive(false);
}

}  // namespace tv
