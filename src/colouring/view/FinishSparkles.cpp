/*
 * Throws the sparkles outward from the centre each time the component is enabled. Play puts every
 * image in a hidden starting pose, then one tween per image drives its position, size, turn and
 * alpha from a single progress value. Without a tween manager they stay invisible at the centre.
 */
#include "colouring/view/FinishSparkles.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace tv {

void FinishSparkles::Play() {
    TweenManager* tweens = engine().Get<TweenManager>();
    const size_t n = sparkles.size();
    for (size_t i = 0; i < n; ++i) {
        UIImage* s = sparkles[i].get();
        RectTransform* rt = s ? RectTransform::Get(s->gameObject()) : nullptr;
        if (!rt) continue;
        // Spread evenly round the circle, with a little wobble in angle and reach.
        const float turn =
            static_cast<float>(i) / static_cast<float>(n) + 0.03f * std::sin(static_cast<float>(i) * 7.1f);
        const float angle = turn * 2 * kPi;
        // Reach varies from 0.72 to 1 of the radius: about 374 to 520 at the default.
        const float reach = radius * (0.72f + 0.28f * std::fabs(std::sin(static_cast<float>(i) * 2.3f)));
        const Color c = colours.empty() ? Color::White() : colours[i % colours.size()];
        s->SetColor(c.WithAlpha(0));
        rt->SetAnchoredPosition({0, 0});
        rt->transform()->SetLocalScale({0.4f, 0.4f, 1});
        if (!tweens) continue;
        // Delays repeat every six sparkles, from 0 to 0.2 s: index 7 starts with index 1, at 0.04
        // s.
        const float delay = 0.04f * static_cast<float>(i % 6);
        const Vec2 to{std::cos(angle) * reach, std::sin(angle) * reach};
        // The image may go before the tween ends, so each step looks it up again.
        Ref<UIImage> ref = s;
        tweens
            ->Value(this, 0, 1, seconds,
                    [ref, to, c](float t) {
                        UIImage* img = ref.get();
                        RectTransform* r = img ? RectTransform::Get(img->gameObject()) : nullptr;
                        if (!r) return;
                        r->SetAnchoredPosition(to * t);
                        // Grows from 0.4 to 1.2 at t = 0.625, then holds.
                        const float grow = 0.4f + 0.8f * std::sin(std::min(1.0f, t * 1.6f) * kPi * 0.5f);
                        r->transform()->SetLocalScale({grow, grow, 1});
                        r->transform()->SetLocalRotation(t * 160.0f);
                        // Full at t = 0.2, half at 0.6, gone at 1.
                        const float a = t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f;
                        img->SetColor(c.WithAlpha(a));
                    })
            .SetEase(Ease::OutQuad)
            .SetDelay(delay)
            .SetUpdate(true);
    }
}

}  // namespace tv
