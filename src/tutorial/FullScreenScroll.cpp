/*
 * Moves a row of pages sideways and settles it on one of them. Layout sizes the pages and records
 * the content position that shows each one. A drag's end either pushes one page, if it was a quick
 * flick, or lets SetSnap choose from the content's position. Both ways, like the next button,
 * change currentIndex and then call SetSnapTrue, which starts a glide that Update carries out.
 * Dots and label follow currentIndex, and leaving the last page marks the intro as passed.
 */
#include "tutorial/FullScreenScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "session/SceneLoading.h"
#include "session/SceneNames.h"
#include "shell/SoundManager.h"

namespace tv {

namespace {
constexpr float kFlick = 0.6f;      // screen widths per second: a flick moves one page
constexpr float kFastFlick = 2.5f;  // and this fast, it snaps in half the time
constexpr float kMoveOn = 0.3f;     // of a page past the current one is enough to move on

int ScreenWidth(const Engine& engine) {
    const Screen* s = engine.Get<Screen>();
    // The fallback of 1 keeps the speed calculation in OnEndDrag from dividing by zero.
    return s && s->width() > 0 ? s->width() : 1;
}
}  // namespace

void FullScreenScroll::Start() {
    Log::Info("screen w: " + std::to_string(ScreenWidth(engine())));
    Layout();
    SetIndicators();
    SetNextLabel();
}

// Pages run to the right while the content moves left to show them. With a view 400 wide and three
// pages, the content is 1200 wide and its positions are 0, -400 and -800.
void FullScreenScroll::Layout() {
    RectTransform* view = scrollRectRT.get();
    RectTransform* content = contentRT.get();
    if (!view || !content) return;
    const float w = view->size().x;
    laidOutWidth_ = w;
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({w * static_cast<float>(elements.size()), 0});
    constantPositions.clear();
    for (size_t i = 0; i < elements.size(); ++i) {
        RectTransform* page = elements[i].get();
        if (page) {
            page->SetAnchors({0, 0}, {0, 1});
            page->SetPivot({0, 0.5f});
            page->SetSizeDelta({w, 0});
            page->SetAnchoredPosition({w * static_cast<float>(i), 0});
        }
        // A missing page still gets a position, so that the indexes match those of elements.
        constantPositions.push_back(0 - w * static_cast<float>(i));
    }
    if (elements.size() > 1 && elements[0] && elements[1])
        distBetween = elements[1]->anchoredPosition().x - elements[0]->anchoredPosition().x;
    // The content jumps to the current page without a glide, so a change of width keeps the same
    // page up.
    if (!constantPositions.empty())
        content->SetAnchoredPosition(
            {constantPositions[static_cast<size_t>(std::clamp(currentIndex, 0, LastPage()))],
             content->anchoredPosition().y});
}

float FullScreenScroll::ContentX() const {
    return contentRT ? contentRT->anchoredPosition().x : 0;
}

void FullScreenScroll::OnBeginDrag(PointerEventData& e) {
    // Ending the glide stops Update from moving the content under the finger. The time is reset
    // because an interrupted fast flick may have left it halved.
    snap = false;
    timeToScroll = normalTimeToScroll;
    dragBeginTime = time().unscaledTime;
    // From where the finger went down: a quick flick can cover most of its way in the one move
    // that starts the drag, and measuring from there would lose it.
    dragBeginPosition = e.pressPosition.x;
}

void FullScreenScroll::OnEndDrag(PointerEventData& e) {
    dragEndTime = time().unscaledTime;
    dragEndPostition = e.position.x;
    // The floor of one millisecond avoids a division by zero when a drag begins and ends at the
    // same time.
    const double dt = std::max(dragEndTime - dragBeginTime, 1e-3);
    const float dx = dragEndPostition - dragBeginPosition;
    // On a screen 1000 wide, 300 in 0.2 s is 1.5 widths per second and turns one page; the same
    // distance in 0.1 s is 3, which also halves the glide.
    const float speed = std::fabs(dx / static_cast<float>(ScreenWidth(engine()))) / static_cast<float>(dt);
    if (speed > kFlick) {
        if (speed > kFastFlick) timeToScroll = normalTimeToScroll * 0.5f;
        if (dx < 0)
            PushLeft();
        else
            PushRight();
        return;
    }
    SetSnap();
}

void FullScreenScroll::SetSnap() {
    // The distance stays 0 with fewer than two pages, and the division below needs it positive.
    if (distBetween <= 0) return;
    const float x = ContentX();
    const float p = std::fabs(x) / distBetween;
    const int b = static_cast<int>(std::floor(p));
    // A long drag may have crossed several pages, so currentIndex is first brought to one of the
    // two pages in view, b or b + 1, on the side it came from.
    if (b > currentIndex) currentIndex = b;
    if (b < currentIndex) currentIndex = b + 1;
    // The threshold counts from the page being left. With pages 400 apart, leaving page 0 at x =
    // -140 gives p = 0.35 and moves on to page 1. Going back from page 1, x = -300 gives 0.75 and
    // stays, while x = -260 gives 0.65 and falls to page 0.
    if (p > static_cast<float>(b) + kMoveOn && currentIndex <= b)
        currentIndex = b + 1;
    else if (p < static_cast<float>(b) + 1 - kMoveOn && currentIndex >= b + 1)
        currentIndex = b;
    // Content pulled right of its start has a positive x, which fabs would read as progress into
    // the row.
    if (x > 0) currentIndex = 0;
    currentIndex = std::min(currentIndex, LastPage());
    SetSnapTrue();
}

void FullScreenScroll::SetSnapTrue() {
    RectTransform* content = contentRT.get();
    if (!content || constantPositions.empty()) return;
    anchoredPosFrom = content->anchoredPosition();
    anchoredPosTo = {constantPositions[static_cast<size_t>(std::clamp(currentIndex, 0, LastPage()))],
                     anchoredPosFrom.y};
    snap = true;
    timeScrolling = 0;
    percPassed = 0;
    if (ScrollRect* s = scrollRect.get()) {
        // Any movement the ScrollRect still has must end, or it would pull against the glide.
        s->StopMovement();
        s->SetEnabled(true);
    }
    indicSet = false;
    SetNextLabel();
}

void FullScreenScroll::Update() {
    if (RectTransform* view = scrollRectRT.get(); view && std::fabs(view->size().x - laidOutWidth_) > 0.5f)
        Layout();
    if (!snap) return;
    timeScrolling += time().unscaledDeltaTime;
    // A glide time of zero or less counts as finished at once, which also avoids the division.
    percPassed = timeToScroll > 0 ? std::min(timeScrolling / timeToScroll, 1.0f) : 1;
    // The dots change once per glide, past half its time; by then the easing has covered more than
    // 87 % of the way.
    if (percPassed > 0.5f && !indicSet) {
        indicSet = true;
        SetIndicators();
    }
    // Eased out, so the page glides in and settles instead of stopping dead.
    const float eased = 1 - (1 - percPassed) * (1 - percPassed) * (1 - percPassed);
    if (RectTransform* content = contentRT.get())
        content->SetAnchoredPosition(Vec2::Lerp(anchoredPosFrom, anchoredPosTo, eased));
    if (percPassed >= 1) {
        snap = false;
        timeToScroll = normalTimeToScroll;
    }
}

void FullScreenScroll::SetIndicators() {
    // The old dot is unlit before the new one is lit. When both indexes are the same, as at the
    // start or after snapping back, the dot ends up lit.
    if (prevIndex >= 0 && prevIndex < static_cast<int>(indics.size()))
        if (UIImage* i = indics[static_cast<size_t>(prevIndex)].get()) {
            if (indicUnselectedSprite) i->SetSprite(indicUnselectedSprite);
            i->SetColor(indicUnselectedColor);
        }
    if (currentIndex >= 0 && currentIndex < static_cast<int>(indics.size()))
        if (UIImage* i = indics[static_cast<size_t>(currentIndex)].get()) {
            if (indicSelectedSprite) i->SetSprite(indicSelectedSprite);
            i->SetColor(indicSelectedColor);
        }
    prevIndex = currentIndex;
}

void FullScreenScroll::SetNextLabel() {
    if (Text* t = nextLabel.get()) t->SetText(currentIndex >= LastPage() ? lastText : nextText);
}

void FullScreenScroll::NextButton() {
    // The button's own press plays the click.
    if (currentIndex < LastPage())
        PushLeft();
    else
        GoToHomeScene();
}

void FullScreenScroll::PushLeft() {
    // On the last page the index stays put, and the snap brings the content back into place.
    currentIndex = std::min(currentIndex + 1, LastPage());
    SetSnapTrue();
}

void FullScreenScroll::PushRight() {
    currentIndex = std::max(currentIndex - 1, 0);
    SetSnapTrue();
}

void FullScreenScroll::GoToHomeScene() {
    // Stored before leaving, so the intro counts as passed from here on.
    if (SettingsStore* s = engine().Get<SettingsStore>()) s->SetInt(introPassedPPS, 1);
    SceneLoading::LoadDirect(engine(), std::string(SceneNames::Home), std::string(SceneNames::Intro));
    if (SoundManager* m = SoundManager::instance.get()) m->DestroyIntroClip();
}

}  // namespace tv
