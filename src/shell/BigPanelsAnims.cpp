/*
 * Drives a panel's opening and closing through its animator and reports the stages to callbacks.
 * Opening activates the panel, covers it with an input blocker and clears the toClose bool; the
 * clip event at the end removes the blocker and runs the open callbacks. Closing sets the bool,
 * and its last clip event runs the close callbacks, then destroys or hides the panel. The callback
 * lists last for one showing, so they have to be filled again before the next.
 */
#include "shell/BigPanelsAnims.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace tv {

namespace {
constexpr float kBlockerSize = 5000;
constexpr float kInstantUnblockSeconds = 0.5f;
}  // namespace

void BigPanelsAnims::Awake() {
    Bind();
}

Animator* BigPanelsAnims::Anim() const {
    if (Animator* a = myAnimator.get()) return a;
    return gameObject()->GetComponent<Animator>();
}

// Called on opening as well as in Awake, because myAnimator may be assigned or replaced after
// Awake. bound_ remembers the animator already served, so its events are not bound twice.
void BigPanelsAnims::Bind() {
    Animator* a = Anim();
    if (!a || bound_.get() == a) return;
    bound_ = a;
    myAnimator = a;
    // The handlers hold a Ref and test it, so an event arriving after this component is gone does
    // nothing.
    Ref<BigPanelsAnims> self(this);
    a->BindEvent("OpenAnimationFinished", [self] {
        if (self) self->OpenAnimationFinished();
    });
    a->BindEvent("MidEvent", [self] {
        if (self) self->MidEvent();
    });
    a->BindEvent("CloseAnimationFinished", [self] {
        if (self) self->CloseAnimationFinished();
    });
}

std::string BigPanelsAnims::CurrentState() const {
    Animator* a = Anim();
    return a ? a->currentStateName() : std::string();
}

bool BigPanelsAnims::SetAnimAtionToOpen() {
    Bind();
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // The blocker goes up before any branch; each way of opening then has its own step that takes
    // it down.
    DisableInteraction();
    if (instantAppear) {
        SetInstantAppear();
        return true;
    }
    Animator* a = Anim();
    if (!a || animationDisabled || !a->enabled()) {
        // Refused: the caller shows the panel itself, at rest and touchable.
        if (restLook) restLook();
        EnableInteraction();
        return false;
    }
    a->SetBool(toCloseTransit, false);
    // A freshly shown panel has not stepped yet: it is still at its entry.
    const std::string state = a->currentStateName();
    // A closing panel counts too: with toClose cleared, the animator turns from fade1_backwards
    // back to fade1.
    if (state.empty() || state == "ENTRY" || state == "fade1_backwards") {
        a->SetBool(toCloseTransit, false);
        return true;
    }
    return false;
}

bool BigPanelsAnims::SetAnimationToClose() {
    Animator* a = Anim();
    if (!a || animationDisabled || !a->enabled()) return false;
    a->SetBool(toCloseTransit, true);
    // True only when the panel was opening or open. One still at ENTRY gets the bool set, but the
    // result is false.
    return a->IsInState("fade1");
}

void BigPanelsAnims::SetAnimationOpenEvent(std::function<void()> callback) {
    if (callback) openEvent_.push_back(std::move(callback));
}
void BigPanelsAnims::SetAnimationMidEvent(std::function<void()> callback) {
    if (callback) midEvent_.push_back(std::move(callback));
}
void BigPanelsAnims::SetAnimationCloseEvent(std::function<void()> callback) {
    if (callback) closeEvent_.push_back(std::move(callback));
}

// Takes the list by value, so a callback may add to or clear the member lists without disturbing
// this loop.
void BigPanelsAnims::Run(std::vector<std::function<void()>> callbacks) {
    for (auto& fn : callbacks)
        if (fn) fn();
}

void BigPanelsAnims::OpenAnimationFinished() {
    // Input is released first, so the callbacks already find a touchable panel.
    EnableInteraction();
    Run(openEvent_);
}

void BigPanelsAnims::MidEvent() {
    Run(midEvent_);
}

void BigPanelsAnims::CloseAnimationFinished() {
    // Runs while the panel is still active. Callbacks registered from inside these are dropped by
    // the clearing below.
    Run(closeEvent_);
    if (destroyAfterClose) {
        Destroy(gameObject());
        return;
    }
    openEvent_.clear();
    midEvent_.clear();
    closeEvent_.clear();
    gameObject()->SetActive(false);
}

void BigPanelsAnims::DisableAnimation() {
    if (Animator* a = Anim()) a->SetEnabled(false);
    animationDisabled = true;
    // Comes after the animator is stopped, which could otherwise overwrite the resting look.
    if (restLook) restLook();
}

bool BigPanelsAnims::CheckIfAnimationEnabled() const {
    Animator* a = Anim();
    return a && a->enabled() && !animationDisabled;
}

GameObject* BigPanelsAnims::BlockPanel() {
    GameObject* block = blockPanel_.get();
    if (!block) {
        block = gameObject()->scene()->CreateGameObject("blockPanel", transform());
        auto* img = block->AddComponent<UIImage>();
        img->SetColor(Color::Clear());
        // The image is fully transparent, so this flag is what makes it catch touches.
        img->raycastTarget = true;
        blockPanel_ = block;
    }
    if (block->transform()->parent() != transform()) block->transform()->SetParent(transform(), true);
    RectTransform* rt = RectTransform::Of(block);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({kBlockerSize, kBlockerSize});
    // Repeated at each use, since children added to the panel later would otherwise lie above the
    // blocker.
    block->transform()->SetAsLastSibling();
    return block;
}

void BigPanelsAnims::DisableInteraction() {
    BlockPanel()->SetActive(true);
}

void BigPanelsAnims::EnableInteraction() {
    if (GameObject* b = blockPanel_.get()) b->SetActive(false);
}

bool BigPanelsAnims::interactionBlocked() const {
    GameObject* b = blockPanel_.get();
    return b && b->activeSelf();
}

void BigPanelsAnims::SetInstantAppear() {
    gameObject()->SetActive(true);
    if (Animator* a = Anim()) a->SetEnabled(false);
    if (restLook) restLook();
    // With the animator off, no clip event will lift the blocker, so a timer does. It runs in real
    // time and therefore also ends while the game is paused.
    StartRoutine(UnblockLater(kInstantUnblockSeconds));
}

Routine BigPanelsAnims::UnblockLater(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    EnableInteraction();
}

}  // namespace tv
