/*
 * Switches a gift box between its locked and unlocked looks and carries out the click that opens
 * it. SetLockedLook and SetUnlockedLook change at once, while SetUnlockAnim fades one image into
 * the other and makes the button clickable at the end. An owner installs its action with
 * SetOpensGift; the click then runs the action, bursts the sparks and destroys the button, in that
 * order.
 */
#include "gallery/GiftButton.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "shell/MessageBox.h"

namespace tv {

namespace {

void SetAlpha(const Ref<UIImage>& image, float a) {
    if (UIImage* i = image.get()) i->SetColor(i->color().WithAlpha(a));
}

GameObject* FindTagged(const Scene& scene, std::string_view tag) {
    // Objects already marked for destruction are passed over, so nothing gets attached to a parent
    // about to go. Gives null when no object fits.
    for (const auto& go : scene.objects())
        if (go->CompareTag(tag) && !go->IsDestroyRequested()) return go.get();
    return nullptr;
}

}  // namespace

void GiftButton::SetClickable(bool on) {
    if (Button* b = myButton.get()) b->SetInteractable(on);
}

void GiftButton::SetWaiting(bool on) {
    if (Animator* a = attention.get()) a->SetEnabled(on);
    if (GameObject* g = unlockedGlow.get()) g->SetActive(on);
}

void GiftButton::SetLockedLook() {
    if (UIImage* i = myImage.get()) {
        i->SetSprite(whiteSprite);
        i->SetColor(colorForLocked);
    }
    // The coloured overlay serves only the fade; in both steady looks myImage carries the sprite
    // by itself.
    SetAlpha(myColorImage, 0);
    SetWaiting(false);
}

void GiftButton::SetUnlockedLook() {
    if (UIImage* i = myImage.get()) {
        i->SetSprite(coloredSprite);
        i->SetColor(Color::White());
    }
    SetAlpha(myColorImage, 0);
    // Growth happens once per gift: a side of 100 becomes 120 at the default 1.2, and a second
    // call leaves it at 120 instead of 144.
    if (!grown_) {
        grown_ = true;
        if (RectTransform* rt = RectTransform::Get(gameObject()))
            rt->SetSizeDelta(rt->sizeDelta() * unlockedGrowth);
    }
    SetWaiting(true);
}

void GiftButton::SetUnlockAnim() {
    // Stops a fade already running, so that two of them never write the same alphas.
    StopAllRoutines();
    StartRoutine(UnlockAnim());
}

Routine GiftButton::UnlockAnim() {
    unlocking_ = true;
    const double start = engine().time().unscaledTime;
    // The floor keeps the division below valid when unlockSeconds is zero or negative.
    const float seconds = std::max(0.01f, unlockSeconds);
    float p = 0;
    while (p < 1) {
        // Unscaled time keeps the fade going while game time is slowed or paused. After a quarter
        // of the duration the plain image has alpha 0.75 and the coloured one 0.25. The clamp
        // makes p reach exactly 1, so the last pass leaves them at 0 and 1.
        p = std::clamp(static_cast<float>((engine().time().unscaledTime - start) / seconds), 0.0f, 1.0f);
        SetAlpha(myImage, 1 - p);
        SetAlpha(myColorImage, p);
        co_await NextFrame{};
    }
    unlocking_ = false;
    SetClickable(true);
    SetWaiting(true);
}

void GiftButton::SetGiftGiving(int pictureIndex, std::function<void(int)> action) {
    Button* b = myButton.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [action = std::move(action), pictureIndex] {
        if (action) action(pictureIndex);
    });
}

void GiftButton::SetOpensGift(int pictureIndex, std::function<void(int)> action) {
    Button* b = myButton.get();
    if (!b) return;
    b->onClick.Reset();
    Ref<GiftButton> self(this);
    b->onClick.AddListener(this, [self, action = std::move(action), pictureIndex] {
        GiftButton* g = self.get();
        // Destruction is only requested below, so a second click could still arrive; this test
        // keeps it from running the action twice.
        if (!g || g->gameObject()->IsDestroyRequested()) return;
        if (action) action(pictureIndex);
        // The sparks come before Destroy because they are created under this button and placed
        // from its transform.
        g->ShowParticleEffect();
        Destroy(g->gameObject());
    });
}

void GiftButton::ShowParticleEffect() {
    if (!particleUIPref) return;
    GameObject* burst = gameObject()->scene()->Instantiate(particleUIPref, transform());
    if (!burst) return;
    if (RectTransform* rt = RectTransform::Get(burst)) rt->SetAnchoredPosition({0, 0});
    // Out from under the button, which may go this frame; the sparks stay where they are.
    if (GameObject* panel = FindTagged(*gameObject()->scene(), "UIParticlePanel"))
        burst->transform()->SetParent(panel->transform(), true);
    Destroy(burst, particleSeconds);
}

void GiftButton::PressButton() {
    if (MessageBox* m = messageBox.get()) m->Activate();
}

}  // namespace tv
