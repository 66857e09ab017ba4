/*
 * Builds a ring of child images and moves them outward on unscaled time. Play replaces the sparks
 * of any earlier burst, notes the start time and runs Update once, so the new sparks are posed
 * before they are first seen. Update works out each pose from the elapsed time alone, so uneven
 * frames do not change the path.
 */
#include "scenes/kit/UiBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace tv {

void UiBurst::Play() {
    for (const Spark& s : sparks_)
        if (UIImage* i = s.image.get()) Destroy(i->gameObject());
    sparks_.clear();
    constexpr float kTau = 6.28318530718f;
    for (int i = 0; i < count; ++i) {
        GameObject* go = gameObject()->scene()->CreateGameObject("Spark", transform());
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({size, size});
        auto* img = go->AddComponent<UIImage>();
        img->SetSprite(sprite);
        img->raycastTarget = false;
        img->SetColor(colours.empty() ? Color::White() : colours[static_cast<size_t>(i) % colours.size()]);
        // Evenly round with a fixed wobble: near and far sparks alternate.
        const float a = kTau * (static_cast<float>(i) + 0.37f * std::sin(static_cast<float>(i) * 2.1f)) /
                        static_cast<float>(std::max(1, count));
        Spark s;
        s.image = img;
        s.direction = {std::cos(a), std::sin(a)};
        // The reach repeats every three sparks and the scale every two; with a radius of 220 the
        // distances are 220, 158.4 and 110.
        s.distance = radius * (i % 3 == 0 ? 1.0f : i % 3 == 1 ? 0.72f : 0.5f);
        s.scale = i % 2 == 0 ? 1.0f : 0.65f;
        sparks_.push_back(s);
    }
    start_ = engine().time().unscaledTime;
    playing_ = true;
    Update();
}

void UiBurst::Update() {
    if (!playing_) return;
    // The floor of 0.05 keeps a zero or negative duration from dividing badly. Halfway, at t =
    // 0.5, a spark has covered 0.875 of its distance, has 0.7 of its scale and an alpha of 0.75.
    const float t = std::clamp(
        static_cast<float>((engine().time().unscaledTime - start_) / std::max(0.05f, seconds)), 0.0f, 1.0f);
    const float out = 1 - (1 - t) * (1 - t) * (1 - t);  // fast out, easing in to rest
    for (const Spark& s : sparks_) {
        UIImage* img = s.image.get();
        if (!img) continue;
        RectTransform* rt = RectTransform::Get(img->gameObject());
        rt->SetAnchoredPosition(s.direction * (s.distance * out));
        const float k = s.scale * (1 - 0.6f * t);
        rt->transform()->SetLocalScale({k, k, 1});
        img->SetColor(img->color().WithAlpha(1 - t * t));
    }
    // The sparks stay as fully transparent children until the next Play destroys them.
    if (t >= 1) playing_ = false;
}

}  // namespace tv
