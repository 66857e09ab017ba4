/*
 * Fits an element to a tall screen once, at Start: it measures the screen through ScreenFit,
 * returns early when the screen is not tall, and otherwise records the strip sizes and rescales
 * the element. On a tall screen the event runs last, so its listeners can already read the new
 * scale.
 */
#include "shell/ContentFitW.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "shell/ScreenFit.h"

namespace tv {

void ContentFitW::TryInvokeEvents() {
    if (fitFinishedEvent) fitFinishedEvent();
}

void ContentFitW::Start() {
    SetEnabled(false);  // one fit; no frames after it
    CanvasScaler* scaler = sampleScaler ? sampleScaler.get() : ScreenFit::FindScaler(gameObject());
    const ScreenFit f = ScreenFit::Measure(engine(), scaler);
    if (!f.tall()) {
        if (!dontInvokeIfMethodReturned) TryInvokeEvents();
        return;
    }
    if (ScreenFit::IsNarrowerThan9x16(f.width, f.height)) {
        iphoneX = ScreenFit::IsIphoneX(f.width, f.height);
        canvasMult = f.canvasMult;
        difTopCanv = f.ToCanvas(f.top);
        difBotCanv = f.ToCanvas(f.bottom);
    }
    RectTransform* rt = thisRT ? thisRT.get() : RectTransform::Get(gameObject());
    // Any portrait screen (whole-number W ÷ H of at most 1); a tall one always is.
    if (rt && f.width / f.height <= 1) {
        // On 1080 x 2400 this is 1080 / 1350 = 0.8; the casts keep the division fractional.
        const float k = static_cast<float>(f.width) / (static_cast<float>(f.height) * 0.5625f);
        if (fitMode == Mode::ByScale) {
            Transform* t = rt->transform();
            const Vec3 s = t->localScale();
            t->SetLocalScale({s.x * k, s.y * k, s.z});
            wMultScale = k;
            // A rectangle's width leaves out its scale, so dividing by k cancels it: 1000 becomes
            // 1250 at k = 0.8.
            if (wStretched)
                rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().width / k);
        } else {
            rt->SetSizeDelta(rt->sizeDelta() * k);
        }
    }
    TryInvokeEvents();
}

}  // namespace tv
