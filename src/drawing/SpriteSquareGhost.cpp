/*
 * Shows a snapshot of up to four sprites, fades it out and then deactivates its object, which
 * marks it as free for SquareGhostManager. ActivateMe copies the description onto the renderers
 * and starts the fade. With a TweenManager every sprite present gets its own tween; without one
 * Update lowers the alpha itself. tweening_ keeps the two ways apart, and both finish in
 * DisableObject.
 */
#include "drawing/SpriteSquareGhost.h"

#include <algorithm>

#include "drawing/SpriteSquareInfo.h"
#include "engine/core/Time.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tv {

namespace {
void Place(SpriteRenderer* sr, const std::shared_ptr<Sprite>& sprite, Vec2 scale, Vec2 pos, Vec2 size, float rot,
           Color c) {
    if (!sr) return;
    sr->SetSprite(sprite);
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    Transform* t = sr->transform();
    // The sizes were worked out for renderers at this scale, so the copy needs the same scale to
    // match the original.
    t->SetLocalScale({scale.x, scale.y, 1});
    t->SetPosition({pos.x, pos.y, t->position().z});
    t->SetLocalRotation(rot);
    sr->SetSize(size);
    sr->SetColor(c);
}
}  // namespace

void SpriteSquareGhost::ActivateMe(const SpriteSquareInfo* info, SpritePivot pivot, LineDrawMode drawMode,
                                   bool destroy) {
    if (!info) return;
    const auto& sprite = pivot == SpritePivot::Center ? pivotCenterSprite : pivotLeftSprite;
    const Color c = info->commonColor;
    Place(cornerTopLeftSR.get(), sprite, info->baseScale, info->topLeftPos, info->topLeftSize, info->topLeftRotation, c);
    Place(cornerTopRightSR.get(), sprite, info->baseScale, info->topRightPos, info->topRightSize,
          info->topRightRotation, c);
    Place(cornerBottomLeftSR.get(), sprite, info->baseScale, info->bottomLeftPos, info->bottomLeftSize,
          info->bottomLeftRotation, c);
    Place(cornerBottomRightSR.get(), sprite, info->baseScale, info->bottomRightPos, info->bottomRightSize,
          info->bottomRightRotation, c);
    // A square needs all four sprites. Any other mode shows just the bottom left one, which then
    // carries the whole line.
    const bool all = drawMode == LineDrawMode::Square;
    for (SpriteRenderer* sr : {cornerTopLeftSR.get(), cornerTopRightSR.get(), cornerBottomRightSR.get()})
        if (sr) sr->gameObject()->SetActive(all);
    if (SpriteRenderer* sr = cornerBottomLeftSR.get()) sr->gameObject()->SetActive(true);
    startColor_ = c;
    // A reused ghost still holds the time of its last fade, so the count restarts here.
    elapsed_ = 0;
    fading_ = true;
    if (destroy) {
        Destroy(gameObject());
        return;
    }
    gameObject()->SetActive(true);
    if (TweenManager* tweens = engine().Get<TweenManager>()) {
        // Each sprite fades on its own tween; the last one's end frees the ghost.
        tweening_ = true;
        SpriteRenderer* sprites[] = {cornerTopLeftSR.get(), cornerTopRightSR.get(), cornerBottomLeftSR.get(),
                                     cornerBottomRightSR.get()};
        for (SpriteRenderer* sr : sprites) {
            if (!sr) continue;
            // A tween left from this sprite's previous use would go on writing its colour against
            // the new one.
            tweens->Kill(sr);
            // The tween may outlive the sprite, so its callbacks hold a Ref and test it on each
            // call.
            Ref<SpriteRenderer> ref(sr);
            Tween t = tweens->To<Color>(
                sr, [ref] { return ref ? ref->color() : Color::Clear(); },
                [ref](Color v) {
                    if (ref) ref->SetColor(v);
                },
                c.WithAlpha(0), timeToFade);
            t.SetEase(Ease::Linear);
            // The tweens start together with the same duration, so one completion callback is
            // enough; this sprite comes last in the array.
            if (sr == cornerBottomRightSR.get()) {
                Ref<SpriteSquareGhost> self(this);
                t.OnComplete([self] {
                    if (self) self->DisableObject();
                });
            }
        }
    }
}

void SpriteSquareGhost::Update() {
    // Without the tween system the ghost fades itself.
    if (!fading_ || tweening_) return;
    elapsed_ += time().deltaTime;
    // With timeToFade 2 and 0.5 seconds gone, k is 0.25 and three quarters of the starting alpha
    // remain. A time of zero or less gives k = 1 and ends the ghost in its first Update.
    const float k = timeToFade > 0 ? std::min(1.0f, elapsed_ / timeToFade) : 1.0f;
    const Color c = startColor_.WithAlpha(startColor_.a * (1 - k));
    for (SpriteRenderer* sr : {cornerTopLeftSR.get(), cornerTopRightSR.get(), cornerBottomLeftSR.get(),
                               cornerBottomRightSR.get()})
        if (sr) sr->SetColor(c);
    if (k >= 1) DisableObject();
}

void SpriteSquareGhost::DisableObject() {
    fading_ = false;
    tweening_ = false;
    gameObject()->SetActive(false);
}

}  // namespace tv
