/*
 * Takes a star from idle pulsing, through the chase, to its removal. While idle, Update only runs
 * the pulses; OnTriggerEnter2D stores the ball and its transform, and from then on Update also
 * calls Chase. Chase hands over to Reached when a step would cover the remaining distance, and
 * Reached calls Collapse, which counts the star and starts the shrink. Nothing here clears
 * triggered or reachedTarget, so a star goes through this once. Start copies the centre's
 * baseColor into the star, so a colour stored in the centre later does not change the hue of the
 * glow pulse.
 */
#include "playfield/stars/Star.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/ScoreManager.h"
#include "playfield/stars/StarCenter.h"
#include "session/Dot.h"
#include "session/ISoundPlayer.h"

namespace tv {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Gives h, s and v in 0 to 1 for channels in that range, with hue as a fraction of a full turn.
// Blue (0, 0, 1) has d = 1, so h = 0 + 4, and 4 / 6 is about 0.667.
void RgbToHsv(Color c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // A grey has no hue, and returning here avoids dividing by a zero d below.
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h /= 6;
    // Hues between magenta and red come out negative: (1, 0, 1) gives -1 / 6, which wraps to about
    // 0.833.
    if (h < 0) h += 1;
}

}  // namespace

void Star::TurnOffInteraction() {
    if (CircleCollider2D* c = circleCollider.get()) c->SetEnabled(false);
    gameObject()->SetActive(false);
}

void Star::TurnOnInteraction() {
    gameObject()->SetActive(true);
    if (CircleCollider2D* c = circleCollider.get()) c->SetEnabled(true);
}

void Star::SetCoreColor(Color c) {
    if (StarCenter* sc = myStarCenter.get())
        if (SpriteRenderer* sr = sc->GetComponent<SpriteRenderer>()) sr->SetColor(c);
}

// The core turns white, so c is kept in the centre's baseColor, where Start picks it up for the
// glow.
void Star::ColorToValue(Color c) {
    if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetColor(c);
    SetCoreColor(Color::White());
    if (StarCenter* sc = myStarCenter.get()) sc->baseColor = c;
}

void Star::ColorRandom() {
    const Color c = engine().random().ColorHSV(0.3f, 0.9f, 0.8f, 0.9f, 0.8f, 0.9f, 1, 1);
    if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetColor(c.WithAlpha(0.5f));
    SetCoreColor(c);
    if (StarCenter* sc = myStarCenter.get()) sc->baseColor = c;
}

void Star::ColorByHSVSet(Color c) {
    if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetColor(c.WithAlpha(0.5f));
    SetCoreColor(c.WithAlpha(1));
}

void Star::ColorBlack() {
    if (SpriteRenderer* sr = mySpriteRenderer.get()) sr->SetColor(Color::Black().WithAlpha(0.5f));
    SetCoreColor(Color::Black());
    if (StarCenter* sc = myStarCenter.get()) sc->baseColor = Color::Black();
}

void Star::SetAplhaToValue(float) {
    // The glow shows at full strength and the core goes white.
    if (SpriteRenderer* g = oreoSpriteR.get()) g->SetColor(g->color().WithAlpha(1));
    SetCoreColor(Color::White());
}

void Star::Start() {
    baseScaleX = transform()->localScale().x;
    // With the default 0.85, a star of scale 1 pulses between 0.85 and 1.
    minBaseScaleX = baseScaleX * minScaleNormalized;
    if (StarCenter* sc = myStarCenter.get()) baseColor = sc->baseColor;
    // PulseBrightness divides by these times without a check, so they must be above zero before
    // the first pulse. PulseScale checks its own duration.
    if (timeToColorMin <= 0) timeToColorMin = 0.1f;
    if (timeToColorMax <= 0) timeToColorMax = 0.1f;
    // Random phases so the stars of one set do not pulse in step.
    Random& r = engine().random();
    goToMaxColor = r.Value() > 0.5f;
    // The elapsed time is drawn from the leg just chosen, so it stays within that leg's duration.
    timeToColorPassed = r.Range(0.0f, goToMaxColor ? timeToColorMax : timeToColorMin);
    goToMaxScale = r.Value() > 0.5f;
    timeToScalePassed = r.Range(0.0f, goToMaxScale ? timeToScaleMax : timeToScaleMin);
}

void Star::Update() {
    const float dt = time().deltaTime;
    if (lerpAlpha) PulseBrightness(dt);
    if (lerpScale) PulseScale(dt);
    Dot* d = dot.get();
    if (d && !reachedTarget) Chase(dt);
    // Tested after Chase, which may have set reachedTarget in this same frame. Only x and y follow
    // the ball; z keeps the star's own depth.
    if (reachedTarget)
        if (Transform* t = target.get())
            transform()->SetPosition(Vec3(t->position().xy(), transform()->position().z));
}

// Runs one linear leg between the two scales, then turns round. From 0.85 to 1, half the time
// gives 0.925. A duration of zero or less counts as a finished leg, so there is no division by it.
void Star::PulseScale(float dt) {
    timeToScalePassed += dt;
    const float dur = goToMaxScale ? timeToScaleMax : timeToScaleMin;
    percScale = dur > 0 ? std::min(timeToScalePassed / dur, 1.0f) : 1.0f;
    const float s = goToMaxScale ? Lerp(minBaseScaleX, baseScaleX, percScale)
                                 : Lerp(baseScaleX, minBaseScaleX, percScale);
    const Vec3 cur = transform()->localScale();
    transform()->SetLocalScale({s, s, cur.z});
    if (percScale >= 1) {
        goToMaxScale = !goToMaxScale;
        timeToScalePassed = 0;
    }
}

void Star::PulseBrightness(float dt) {
    timeToColorPassed += dt;
    const float dur = goToMaxColor ? timeToColorMax : timeToColorMin;
    // A quarter sine starts each leg fast and ends it gently. Halfway through a rising leg from
    // 0.6 to 1.0, percColor is about 0.707 and v about 0.883.
    percColor = std::min(std::sin(timeToColorPassed / dur * kPi / 2), 1.0f);
    const float v = goToMaxColor ? Lerp(minV, maxV, percColor) : Lerp(maxV, minV, percColor);
    float h = 0, s = 0, unused = 0;
    // Only hue and saturation come from baseColor; its own brightness is dropped in favour of v.
    RgbToHsv(baseColor, h, s, unused);
    if (SpriteRenderer* g = oreoSpriteR.get()) g->SetColor(Color::FromHSV(h, s, v, 1));
    if (timeToColorPassed >= dur) {
        goToMaxColor = !goToMaxColor;
        timeToColorPassed = 0;
    }
}

void Star::OnTriggerEnter2D(Collider2D* other) {
    // Ignoring further touches keeps timeTriggered at the first one, so the delay before the
    // faster chase is not restarted.
    if (triggered || reachedTarget || !other || !other->CompareTag("Dot")) return;
    Dot* d = other->gameObject()->GetComponentInParent<Dot>();
    if (!d) d = Dot::Instance.get();
    if (!d) return;
    // The touch only arms the chase; the star is counted when it reaches the ball.
    triggered = true;
    dot = d;
    target = d->transform();
    if (badStar)
        if (StarCenter* sc = myStarCenter.get()) sc->StartRotation();
    timeTriggered = static_cast<float>(time().time);
}

void Star::Chase(float dt) {
    Transform* t = target.get();
    Dot* d = dot.get();
    if (!t || !d) return;
    const Vec2 delta = t->position().xy() - transform()->position().xy();
    // The chase starts at 0.6 of the ball's velocity. Coming within 0.35 units or waiting out
    // timeTillMultiply switches it to 1.5, or 0.8 for a bad star, which therefore still moves
    // slower than the ball.
    if (delta.Length() <= 0.35f || static_cast<float>(time().time) - timeTriggered >= timeTillMultiply)
        speedMultiplier = ChaseMultiplier();
    const Vec2 step = delta.Normalized() * d->velocity * speedMultiplier * dt;
    // Comparing the lengths before moving keeps the star from jumping past the ball and having to
    // turn back.
    if (step.Length() >= delta.Length()) {  // also when already on the ball
        Reached();
        return;
    }
    transform()->Translate(Vec3(step, 0));
}

void Star::Reached() {
    // Set first because it stops Update from calling Chase again, so Collapse runs and scores
    // once.
    reachedTarget = true;
    Collapse();
    ISoundPlayer::Play(engine(), SoundName::StarEaten);
    if (Transform* t = target.get()) {
        transform()->SetPosition(Vec3(t->position().xy(), transform()->position().z));
        transform()->SetParent(t, true);
    }
}

void Star::Collapse() {
    // Both pulses must stop: PulseScale would overwrite the shrinking scale each frame, and
    // PulseBrightness the final glow colour set below.
    lerpScale = false;
    lerpAlpha = false;
    if (CircleCollider2D* c = circleCollider.get()) c->SetEnabled(false);
    Ref<GameObject> self = gameObject();
    if (TweenManager* tw = engine().Get<TweenManager>())
        tw->Scale(transform(), Vec3(0.2f, 0.2f, 0.2f), 0.5f).OnComplete([self] {
            // The star may be gone before the tween ends, so the callback goes through the Ref and
            // checks it.
            if (GameObject* go = self.get()) Destroy(go);
        });
    else
        Destroy(gameObject(), 0.5f);
    // A point of score for the star, then the ball counts it (health, held stars).
    if (ScoreManager* sm = ScoreManager::Instance.get()) sm->AddStarScore();
    // If the ball no longer exists, the star is added to the score manager directly.
    if (Dot* d = dot.get())
        d->StarCollected();
    else if (ScoreManager* sm = ScoreManager::Instance.get())
        sm->AddStar();
    if (SpriteRenderer* g = oreoSpriteR.get()) g->SetColor(baseColor.WithAlpha(maxAlfa));
}

}  // namespace tv
