/*
 * Moves the filled indicators out of their rows to a destination object, staggered in time, and
 * raises the counter as they arrive. SendIndicToDestCaller starts SendAll, which launches one Fly
 * routine per indicator, so several can be in the air at once. sending_ covers only the launching,
 * while flying_ and landed_ follow the flights, which may still be running after sending_ has gone
 * false.
 */
#include "hud/ColorIndicsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "hud/ColorNumberIndic.h"
#include "hud/UIStageIndic.h"
#include "session/ISoundPlayer.h"

namespace tv {

void ColorIndicsPanel::SetColorNumberIndic(ColorNumberIndic* counter) {
    colorNumberIndic = counter;
}

void ColorIndicsPanel::SendIndicToDestCaller() {
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(SendAll());
}

Routine ColorIndicsPanel::SendAll() {
    sending_ = true;
    co_await WaitForSecondsRealtime(startDelay);
    // Walks a copy, because the routine sleeps between launches and uIStageIndics may change
    // meanwhile.
    const std::vector<Ref<UIStageIndic>> list = uIStageIndics;
    for (const Ref<UIStageIndic>& r : list) {
        UIStageIndic* ind = r.get();
        if (!ind || !ind->filled || !ind->gameObject()->activeInHierarchy()) continue;
        // Has to happen before the indicator changes parent, since LeavePlace reads its row and
        // its index there.
        if (keepPlaces) LeavePlace(*ind);
        if (Transform* layer = destHierarchyCloseParent.get()) {
            ind->transform()->SetParent(layer, true);
            ind->transform()->SetAsFirstSibling();
        }
        StartRoutine(Fly(r));
        co_await WaitForSecondsRealtime(sendInterval);
    }
    sending_ = false;
}

void ColorIndicsPanel::LeavePlace(UIStageIndic& ind) {
    Transform* row = ind.transform()->parent();
    RectTransform* from = RectTransform::Get(ind.gameObject());
    if (!row || !from) return;
    GameObject* place = gameObject()->scene()->CreateGameObject("Place", row);
    place->transform()->SetSiblingIndex(ind.transform()->GetSiblingIndex());
    RectTransform* rt = RectTransform::Of(place);
    rt->SetSizeDelta(from->sizeDelta());
    place->transform()->SetLocalScale(ind.transform()->localScale());
    if (UIImage* ring = ind.myImage.get()) {
        auto* img = place->AddComponent<UIImage>();
        img->SetSprite(ring->sprite());
        const Color c = ring->color();
        img->SetColor({c.r, c.g, c.b, c.a * placeAlpha});
        // The ring is only decoration and must not catch touches.
        img->raycastTarget = false;
    }
}

Routine ColorIndicsPanel::Fly(Ref<UIStageIndic> indic) {
    ++flying_;
    UIStageIndic* ind = indic.get();
    Transform* dest = destObject.get();
    if (!ind || !dest) {
        --flying_;
        co_return;
    }
    const Vec3 from = ind->transform()->position();
    const Vec3 startScale = ind->transform()->localScale();
    // World units per canvas unit: dividing out the indicator's own scale leaves that of its
    // parents, so 0.02 / 2 gives 0.01. The inner floor prevents a division by zero.
    const float unit = std::max(1e-4f, ind->transform()->lossyScale().x / std::max(1e-4f, startScale.x));
    float t = 0;
    while (t < 1) {
        co_await NextFrame{};
        // Either object may have gone during the wait, so both pointers are fetched again; a
        // flight cut short is not counted as landed.
        ind = indic.get();
        dest = destObject.get();
        if (!ind || !dest) {
            --flying_;
            co_return;
        }
        t = flightSeconds > 0 ? std::min(1.0f, t + time().unscaledDeltaTime / flightSeconds) : 1.0f;
        // Ease in and out, along a gentle arc; the target is read every frame, so it may move.
        const float e = t * t * (3 - 2 * t);
        const Vec3 to = dest->position();
        Vec3 p = from + (to - from) * e;
        // 4e(1 - e) is 0 at both ends and 1 at e = 0.5, so an arc of 80 with a unit of 0.01 lifts
        // the midpoint by 0.8 world units.
        p.y += arc * unit * 4 * e * (1 - e);
        ind->transform()->SetPosition(p);
        // With endScale 0.6 the factor is 0.8 halfway and 0.6 on landing.
        const float s = 1 + (endScale - 1) * e;
        ind->transform()->SetLocalScale({startScale.x * s, startScale.y * s, startScale.z});
    }
    ind->Hide();
    --flying_;
    ++landed_;
    if (ColorNumberIndic* c = colorNumberIndic.get()) c->IncrementCounter();
    ISoundPlayer::Play(engine(), SoundName::DropIndicSound);
}

}  // namespace tv
