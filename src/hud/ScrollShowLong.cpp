/*
 * Brings a row that is wider than its visible area into view by sliding it from its right end to
 * its left end. CheckLen measures the row, lines it up at the right and starts a timed wait; the
 * wait raises the slide flag, Update then moves the content frame by frame, and FinishSlide
 * restores the scroll rect and runs the finish actions. The scroll rect stays disabled from
 * CheckLen until FinishSlide. A row that fits leaves CheckLen early, so no slide starts and no
 * finish action runs for it.
 */
#include "hud/ScrollShowLong.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "hud/ObjectivesPanel2.h"

namespace tv {

namespace {
constexpr float kHalfPi = 1.57079632679f;
}

void ScrollShowLong::Awake() {
    if (!layoutGroup)
        if (RectTransform* c = contentRT.get())
            layoutGroup = c->gameObject()->GetComponent<HorizontalLayoutGroup>();
}

// Adds the spacing once per active child, which is one gap more than the row has, so CheckLen
// takes one spacing off again. Three children 100 wide with spacing 10 and no padding give 330
// here and 320 there.
float ScrollShowLong::RowWidth() const {
    RectTransform* content = contentRT.get();
    RectTransform* visible = parentRT.get();
    if (!content || !visible) return 0;
    const HorizontalLayoutGroup* h = layoutGroup.get();
    if (!h) h = content->gameObject()->GetComponent<HorizontalLayoutGroup>();
    const float spacing = h ? h->spacing : 0;
    float w = h ? visible->transform()->localScale().x * h->padding.horizontal() : 0;
    for (Transform* child : content->transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        if (RectTransform* rt = RectTransform::Get(child->gameObject())) w += rt->rect().width + spacing;
    }
    return w;
}

void ScrollShowLong::CheckLen() {
    if (animDone) return;
    // Comes before any width is read, so that the measurements below use the current layout.
    Canvas::ForceUpdateCanvases(engine());
    RectTransform* content = contentRT.get();
    RectTransform* visible = parentRT.get();
    if (!content || !visible) return;
    const HorizontalLayoutGroup* h = layoutGroup.get();
    const float spacing = h ? h->spacing : 0;
    const float width = RowWidth();
    const float seen = visible->rect().width;
    isLong = seen < width - spacing;
    if (!isLong) return;
    if (ScrollRect* s = scrollRect.get()) {
        // Kept so that FinishSlide can put the movement type back.
        scrollRectMovementTypeOld = s->movementType;
        s->movementType = ScrollRect::MovementType::Unrestricted;
    }
    // The right end first: anchored at the visible area's right edge.
    content->SetAnchors({1, 0.5f}, {1, 0.5f});
    content->SetPivot({1, 0.5f});
    content->SetAnchoredPosition({0, content->anchoredPosition().y});
    originalPosition = content->anchoredPosition();
    // With the right edges lined up, the hidden part hangs out on the left, and moving right by
    // its width shows the left end. A row of 320 in an area of 200 travels 120.
    targetPosition = {originalPosition.x + (width - spacing - seen), originalPosition.y};
    if (ScrollRect* s = scrollRect.get()) s->SetEnabled(false);
    gameObject()->SetActive(true);
    StartRoutine(StartSlideLater());
}

Routine ScrollShowLong::StartSlideLater() {
    co_await WaitForSecondsRealtime(waitBeforeSlide);
    SetAnimStart();
}

void ScrollShowLong::SetAnimStart() {
    timeLerping = 0;
    perc = 0;
    slide = true;
}

void ScrollShowLong::Update() {
    if (!slide) return;
    RectTransform* content = contentRT.get();
    if (!content) {
        slide = false;
        return;
    }
    timeLerping += time().unscaledDeltaTime;
    // A quarter sine wave starts fast and slows towards the end: at half of timeToLerp the row has
    // gone about 71% of the way. A timeToLerp of zero or less jumps straight to the end.
    perc = timeToLerp > 0 ? std::sin(timeLerping / timeToLerp * kHalfPi) : 1.0f;
    // Past timeToLerp the sine would fall again and pull the row back, so the end is fixed at
    // exactly 1.
    if (perc >= 1 || timeLerping >= timeToLerp) perc = 1;
    content->SetAnchoredPosition(Vec2::Lerp(originalPosition, targetPosition, perc));
    if (perc >= 1) FinishSlide();
}

void ScrollShowLong::FinishSlide() {
    slide = false;
    if (ScrollRect* s = scrollRect.get()) {
        s->movementType = scrollRectMovementTypeOld;
        s->SetEnabled(true);
    }
    if (RectTransform* content = contentRT.get()) {
        // Back to centred anchors without a jump: the row stays where the slide left it.
        Vec2 before[4];
        // New anchors and a new pivot move the rect even with the same anchored position. One
        // corner is compared before and after, and the difference is added to the world position.
        content->GetWorldCorners(before);
        content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        content->SetPivot({0.5f, 0.5f});
        Vec2 after[4];
        content->GetWorldCorners(after);
        const Vec2 drift = before[0] - after[0];
        if (drift.x != 0 || drift.y != 0) {
            const Vec3 p = content->transform()->position();
            content->transform()->SetPosition({p.x + drift.x, p.y + drift.y, p.z});
        }
    }
    if (ObjectivesPanel2* p = objPanel.get()) p->IndicsScrollAnimFinished();
    // Runs over a copy, so an action may add to or clear the list without breaking the loop.
    auto actions = scrollFinishedAction;
    for (auto& fn : actions)
        if (fn) fn();
    animDone = true;
}

}  // namespace tv
