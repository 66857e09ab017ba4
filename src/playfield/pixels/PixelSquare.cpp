/*
 * Takes a square through two stages: at first its alpha swings between two limits, and after one
 * hard hit it scores, shrinks and is destroyed. Awake and Start gather the components, base scale
 * and base colour, Update runs the flicker, and FixedUpdate watches the body's speed and calls
 * HitHard. The flicker flag links the stages: a hard hit or a touch by a "Dot" object clears it,
 * and Update then leaves the colour alone. After HitHard, a delayed call and a tween sequence do
 * the rest.
 */
#include "playfield/pixels/PixelSquare.h"

#include <cmath>

#include "engine/anim/Sequence.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/ScoreManager.h"
#include "session/GlobalData.h"
#include "session/ISoundPlayer.h"
#include "session/SettingsOptimizer.h"

namespace tv {

void PixelSquare::Awake() {
    if (!mySpriteRenderer) mySpriteRenderer = GetComponent<SpriteRenderer>();
    if (!myRigidbody) myRigidbody = GetComponent<Rigidbody2D>();
    if (!myCollider) myCollider = GetComponent<Collider2D>();
    if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetSortingOrder(3);
    baseScale = transform()->localScale();
}

void PixelSquare::Start() {
    if (flicker) {
        // Random phases so neighbouring squares do not flicker in step.
        Random& r = engine().random();
        goToMax = r.Value() > 0.5f;
        timeToColorPassed = r.Range(0.0f, goToMax ? timeToColorMax : timeToColorMin);
    }
    // Read here and not in Awake, so a colour given between the two becomes the one the flicker
    // keeps.
    if (SpriteRenderer* sr = mySpriteRenderer.get()) baseColor = sr->color();
}

void PixelSquare::SetAlpha(float a) {
    if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetColor(sr->color().WithAlpha(a));
}

void PixelSquare::Update() {
    if (!flicker) return;
    timeToColorPassed += time().deltaTime;
    const float dur = goToMax ? timeToColorMax : timeToColorMin;
    perc = dur > 0 ? timeToColorPassed / dur : 1;
    const float from = goToMax ? minAlfa : maxAlfa, to = goToMax ? maxAlfa : minAlfa;
    // Eases in slowly: from 0.35 to 0.9, half the time gives 0.35 + 0.55 * 0.293, about 0.51.
    const float a = from + (to - from) * (1 - std::cos(std::min(perc, 1.0f) * kPi / 2));
    if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetColor(baseColor.WithAlpha(a));
    if (perc >= 1) {
        goToMax = !goToMax;
        timeToColorPassed = 0;
        perc = 0;
    }
}

void PixelSquare::FixedUpdate() {
    // Set by the first hard hit and not cleared in this class, so the score and the shrinking
    // cannot start twice.
    if (reachedCriticalVel) return;
    Rigidbody2D* rb = myRigidbody.get();
    if (!rb) return;
    const float speed = rb->velocity().Length();
    if (speed > GlobalData::pixelSquareCriticalSpeed) HitHard(speed);
}

void PixelSquare::HitHard(float speed) {
    reachedCriticalVel = true;
    flicker = false;
    Invoke("toBack", 0.3f, [this] {
        if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetSortingOrder(1);
        if (SettingsOptimizer::layerNotReflect >= 0) gameObject()->SetLayer(SettingsOptimizer::layerNotReflect);
    });
    if (ScoreManager* sm = ScoreManager::Instance.get()) sm->AddStarScore();
    TweenManager* tw = engine().Get<TweenManager>();
    // The score and the delayed layer change need no tweens, so they come before this exit.
    if (!tw) return;
    // With scaleSpeed 8, a speed of 2 gives (100 - 48) * 0.01 = 0.52 of the current scale.
    const Vec3 goal = transform()->localScale() * CountFinalScalePerc(speed);
    Ref<PixelSquare> self = this;
    // Waits 1 s, shrinks for 3 s, waits 7.5 s and vanishes in 0.5 s, so the object is destroyed
    // about 12 s after the hit.
    Sequence seq = tw->CreateSequence();
    seq.AppendInterval(1.0f);
    seq.Append(tw->Scale(transform(), goal, 3.0f).OnComplete([self] {
        PixelSquare* p = self.get();
        // Squares at 0.4 of their base width or less stop colliding: a factor of 0.28 switches the
        // collider off, 0.52 leaves it on.
        if (p && p->transform()->localScale().x <= 0.4f * p->baseScale.x)
            if (Collider2D* c = p->myCollider.get()) c->SetEnabled(false);
    }));
    seq.AppendInterval(7.5f);
    seq.Append(tw->Scale(transform(), 0.0f, 0.5f));
    seq.AppendCallback([self] {
        if (PixelSquare* p = self.get()) Destroy(p->gameObject());
    });
    seq.SetLink(this);
}

void PixelSquare::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject.get();
    if (!other || !other->CompareTag("Dot")) return;
    flicker = false;
    // Current width relative to the original, with 1 standing in for a zero base to avoid dividing
    // by it. Squares more than about 10% off their base size make no sound.
    const float k = transform()->localScale().x / (baseScale.x != 0 ? baseScale.x : 1);
    if (k > 0.9f && k < 1.1f) {
        ++touchSoundsRequested;
        if (ISoundPlayer* s = ISoundPlayer::Of(engine())) s->PlayIntervaledSound(SoundName::PixelStars);
    }
}

void PixelSquare::ChangeMyColor(bool black) {
    SpriteRenderer* sr = mySpriteRenderer.get();
    if (!sr) return;
    // Kept so that recolouring does not disturb the current fade level.
    const float a = sr->color().a;
    const Color tint =
        black ? Color::Black() : engine().random().ColorHSV(0.3f, 0.9f, 0.8f, 0.9f, 0.8f, 0.9f);
    sr->SetColor(Color(tint.r, tint.g, tint.b, a));
}

void PixelSquare::ChangeToSpecialColor(Color c) {
    if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetColor(Color(c.r, c.g, c.b, sr->color().a));
}

void PixelSquare::SetAlpha1() {
    // Has to be saved before the next line overwrites it. Calling this twice without
    // SetAlphaFromBackup in between makes the backup 1.
    if (SpriteRenderer* sr = mySpriteRenderer.get()) alphaBackup = sr->color().a;
    SetAlpha(1);
}

void PixelSquare::SetAlphaFromBackup() {
    SetAlpha(alphaBackup);
}

}  // namespace tv
