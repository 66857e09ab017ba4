/*
 * Builds tweens for the position, size, colour and alpha of UI components. Each function captures
 * its component in a Ref inside a getter and a setter and passes both to Make, which hands them to
 * the TweenManager with the component as the tween's owner.
 */
#include "engine/ui/UiTweens.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tv {

namespace {
template <class T, class Owner>
Tween Make(Owner* owner, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    // A null component ends here with an empty handle, before engine() is called on it.
    if (!owner) return {};
    TweenManager* tm = owner->engine().template Get<TweenManager>();
    // The jump to the end value ignores the duration, so the caller still gets the final state.
    if (!tm) {
        set(end);
        return {};
    }
    return tm->To<T>(owner, std::move(get), std::move(set), end, duration);
}
}  // namespace

Tween DOAnchorPos(RectTransform* rt, Vec2 end, float duration) {
    Ref<RectTransform> r = rt;
    // The Ref is tested on each call, so a read after the component is gone yields a zero vector.
    return Make<Vec2>(rt, [r] { return r ? r->anchoredPosition() : Vec2{}; },
                      [r](Vec2 v) {
                          if (r) r->SetAnchoredPosition(v);
                      },
                      end, duration);
}

Tween DOSizeDelta(RectTransform* rt, Vec2 end, float duration) {
    Ref<RectTransform> r = rt;
    return Make<Vec2>(rt, [r] { return r ? r->sizeDelta() : Vec2{}; },
                      [r](Vec2 v) {
                          if (r) r->SetSizeDelta(v);
                      },
                      end, duration);
}

Tween DOColor(Graphic* g, Color end, float duration) {
    Ref<Graphic> r = g;
    return Make<Color>(g, [r] { return r ? r->color() : Color{}; },
                       [r](Color c) {
                           if (r) r->SetColor(c);
                       },
                       end, duration);
}

Tween DOFade(Graphic* g, float endAlpha, float duration) {
    Ref<Graphic> r = g;
    return Make<float>(g, [r] { return r ? r->color().a : 0.0f; },
                       [r](float a) {
                           // Only alpha is replaced in the colour of the moment, so red, green and
                           // blue set meanwhile survive. DOColor writes alpha too, so both running
                           // on one graphic compete for it.
                           if (r) r->SetColor(r->color().WithAlpha(a));
                       },
                       endAlpha, duration);
}

Tween DOFade(CanvasGroup* g, float endAlpha, float duration) {
    Ref<CanvasGroup> r = g;
    return Make<float>(g, [r] { return r ? r->alpha : 0.0f; },
                       [r](float a) {
                           if (r) r->alpha = a;
                       },
                       endAlpha, duration);
}

}  // namespace tv
