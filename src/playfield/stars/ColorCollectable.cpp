#include "playfield/stars/ColorCollectable.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/RectTransform.h"
#include "playfield/stars/ColorPickupReceiver.h"
#include "session/Dot.h"
#include "session/ISoundPlayer.h"

namespace tv {

ColorPickupReceiver* ColorCollectable::Receiver() const {
    return dynamic_cast<ColorPickupReceiver*>(colorManager.get());
}

void ColorCollectable::SetIndex(int i) {
    index = i;
    SpriteRenderer* n = myNumberSr.get();
    if (!n) return;
    Resources* res = engine().Get<Resources>();
    n->SetSprite(res && i >= 0 ? res->TextSprite(std::to_string(i + 1), numberStyle.pickupFontPx,
                                                 numberStyle.pickupNumberHeight)
                               : nullptr);
}

void ColorCollectable::SetColor(Color c) {
    if (SpriteRenderer* s = mySpriteRenderer.get()) s->SetColor(c);
    if (SpriteRenderer* s = colorInsideSr.get()) s->SetColor(c);
    if (SpriteRenderer* s = myNumberSr.get()) s->SetColor(numberStyle.InkOn(c));
    if (SpriteRenderer* s = myGlowSr.get()) s->SetColor(c.WithAlpha(0.4f));
    if (SpriteRenderer* s = myGlowSr2.get()) s->SetColor(c.WithAlpha(0.4f));
    glowAnimatorOn = true;
}

void ColorCollectable::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag("Dot")) return;
    const bool wasCollected = collected;
    Collect();
    if (wasCollected || !collected) return;
    Dot* d = other->gameObject()->GetComponentInParent<Dot>();
    target = d ? d->transform() : other->transform();
    goAfterTarget = true;
}

void ColorCollectable::Collect() {
    ColorPickupReceiver* r = Receiver();
    if (!r || collected) return;
    r->SetColorCollected(index);
    myIndicUI = r->GetIndicator(index);
    collected = true;
    ISoundPlayer::Play(engine(), collectedSound);
    // From here on it belongs to the ball and the panel, not to its set: the set may leave
    // the visibility zone (and be destroyed) while the pickup still sticks, flies or scales in.
    transform()->SetParent(nullptr, true);
}

void ColorCollectable::Update() {
    const float dt = time().deltaTime;
    transform()->SetLocalRotation(transform()->localRotation() + rotateSpeed * dt);
    if (SpriteRenderer* n = myNumberSr.get()) n->transform()->SetRotation(0);  // the number stays upright
    GlowLoop(dt);
    if (goAfterTarget) {
        Transform* t = target.get();
        Dot* d = Dot::Instance.get();
        if (t) {
            const Vec2 delta = t->position().xy() - transform()->position().xy();
            const float speed = d ? d->velocity : 4.0f;
            const Vec2 step = delta.Normalized() * speed * followSpeedMult * dt;
            if (step.Length() >= delta.Length()) {  // also when already on the ball
                goAfterTarget = false;
                StartRoutine(Stick());
            } else {
                transform()->Translate(Vec3(step, 0));
            }
        }
    }
    if (flightTime_ >= 0) {
        // The flight is flown in world space towards the indicator's current world
        // point, so the pickup stays on screen while the view climbs under the HUD.
        flightTime_ += dt;
        const float t = std::min(flightTime_ / kFlightSeconds, 1.0f);
        const float eased = 1 - (1 - t) * (1 - t);
        if (auto goal = IndicatorWorldPoint()) {
            Vec2 p = scalingIn_ ? *goal : Vec2::Lerp(flightStart_, *goal, eased);
            transform()->SetPosition(Vec3(p, transform()->position().z));
        }
        if (t >= 1 && !scalingIn_) {
            scalingIn_ = true;
            ScaleIntoIndicator();
        }
    }
    if (positionArranged && !glowAnimatorOn && !destroyedReported_) {
        destroyedReported_ = true;
        if (ColorPickupReceiver* r = Receiver()) r->SetCCDestroyed(index);
        Destroy(gameObject());
    }
}

void ColorCollectable::GlowLoop(float dt) {
    if (!glowAnimatorOn) return;
    glowTime_ += dt;
    const float len = std::max(glowLoopLength, 0.05f);
    const float a = 0.25f + 0.15f * std::sin(glowTime_ / len * 6.2831853f);
    if (SpriteRenderer* s = myGlowSr.get()) s->SetColor(s->color().WithAlpha(a));
    if (SpriteRenderer* s = myGlowSr2.get()) s->SetColor(s->color().WithAlpha(0.65f - a));
    if (glowTime_ >= len) {
        glowTime_ -= len;
        // End of a loop: a pickup on its way to the panel stops glowing here.
        if (flying_) glowAnimatorOn = false;
    }
}

Routine ColorCollectable::Stick() {
    const Vec3 s0 = transform()->localScale();
    float t = 0;
    while (true) {
        if (Transform* tg = target.get())
            transform()->SetPosition(Vec3(tg->position().xy(), transform()->position().z));
        t += time().deltaTime;
        const float k = 1 + (0.8f - 1) * std::min(t / 0.1f, 1.0f);
        transform()->SetLocalScale(s0 * k);
        if (t >= 0.2f) break;
        co_await NextFrame{};
    }
    if (TweenManager* tw = engine().Get<TweenManager>()) tw->Scale(transform(), s0, 0.1f);
    target.Reset();
    FlyToPanel();
}

void ColorCollectable::FlyToPanel() {
    rotateSpeed *= 1.4f;
    flying_ = true;
    Transform* indic = myIndicUI.get();
    TweenManager* tw = engine().Get<TweenManager>();
    if (!indic || !tw) {
        // No indicator to fly into: the pickup counts as placed where it is.
        ScaleIntoIndicator();
        return;
    }
    (void)indic;
    if (SpriteRenderer* s = mySpriteRenderer.get()) s->SetSortingLayerName("HUD");
    if (SpriteRenderer* s = colorInsideSr.get()) s->SetSortingLayerName("HUD");
    if (SpriteRenderer* s = myNumberSr.get()) s->SetSortingLayerName("HUD");
    flightStart_ = transform()->position().xy();
    flightTime_ = 0;
}

std::optional<Vec2> ColorCollectable::IndicatorWorldPoint() const {
    Transform* indic = myIndicUI.get();
    if (!indic) return std::nullopt;
    RectTransform* rt = indic->gameObject()->GetComponent<RectTransform>();
    if (!rt) return indic->position().xy();  // an indicator placed in the world
    Camera* cam = Camera::main(engine());
    if (!cam) return std::nullopt;
    Vec2 c[4];
    rt->GetWorldCorners(c);
    // Canvas corners are screen pixels with y up; the camera takes y down.
    const Vec2 screen{(c[0].x + c[2].x) * 0.5f, static_cast<float>(cam->pixelHeight()) - (c[0].y + c[2].y) * 0.5f};
    return cam->ScreenToWorldPoint(screen);
}

void ColorCollectable::ScaleIntoIndicator() {
    TweenManager* tw = engine().Get<TweenManager>();
    Ref<ColorCollectable> self = this;
    auto placed = [self] {
        ColorCollectable* c = self.get();
        if (!c) return;
        c->positionArranged = true;
        if (ColorPickupReceiver* r = c->Receiver()) r->SetIndicFilled(c->index);
    };
    if (!tw || !myIndicUI) {
        placed();
        return;
    }
    // The indicator's ring and the pickup share the same art, so the ratio of their sizes is 1.
    const float goal = ratInsideToOutside;
    tw->Scale(transform(), goal, 1.0f).OnComplete(placed);
    if (SpriteRenderer* s = mySpriteRenderer.get()) {
        Ref<SpriteRenderer> ring = s;
        tw->To<float>(
            s, [ring] { return ring ? ring->color().a : 0.0f; },
            [ring](float a) {
                if (SpriteRenderer* r = ring.get()) r->SetColor(r->color().WithAlpha(a));
            },
            0.0f, 1.0f);
    }
}

void ColorCollectable::OnBecameInvisible() {
    // Once collected it rides to the panel, which the world camera may not see.
    if (collected || destroyedReported_) return;
    destroyedReported_ = true;
    if (ColorPickupReceiver* r = Receiver()) r->SetCCDestroyed(index);
    Destroy(gameObject());
}

}  // namespace tv
