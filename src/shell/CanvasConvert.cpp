/*
 * Fits a canvas to a tall or notched screen by the one method chosen for it. Each method measures
 * the screen afresh, leaves early when the screen's shape does not call for it, and works in
 * canvas units converted from pixels. Most adjustments start from the present scale, position or
 * height, so running a method again applies them again on top.
 */
#include "shell/CanvasConvert.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "shell/PanelFixW.h"
#include "shell/ScreenFit.h"

namespace tv {

void CanvasConvert::Start() {
    SetEnabled(false);  // one fit; no frames after it
    UseShrinkMethod();
}

ScreenFit CanvasConvert::Measure() const {
    CanvasScaler* scaler = sampleScaler ? sampleScaler.get() : ScreenFit::FindScaler(gameObject());
    return ScreenFit::Measure(engine(), scaler);
}

void CanvasConvert::UseShrinkMethod() {
    switch (myShrinkMehtod) {
        case ShrinkMethod::WholeScale:
            WholeScale();
            break;
        case ShrinkMethod::VerticalShrink:
            VerticalShrink();
            break;
        case ShrinkMethod::OneByOneHorizontal:
            OneByOneHorizontal();
            break;
        case ShrinkMethod::VertPlusOneOneHori:
            // The order matters: the horizontal fit reads the main panel's new size and the two
            // strip heights that VerticalShrink stores.
            VerticalShrink();
            OneByOneHorizontal();
            VertCutSize();
            break;
        case ShrinkMethod::VertCutSize:
            VertCutSize();
            break;
        case ShrinkMethod::None:
            break;
    }
}

void CanvasConvert::WholeScale() {
    const ScreenFit f = Measure();
    RectTransform* rt = shrinkPanel.get();
    if (!rt || !f.tall()) return;
    // A 9:16 panel as tall as the safe area (pixels), then in canvas units, scaled to the width.
    const float safeH = static_cast<float>(f.height) - f.top - f.bottom;
    // On 1080 x 2400 with strips of 100 and 60, the height 2240 gives a width of 1260. The scale
    // 1080 / 1260, about 0.857, then brings the panel to 1080 x 1920 pixels.
    const float w = safeH * 9.0f / 16.0f;
    if (!(w > 0)) return;
    const float m = static_cast<float>(f.width) / w;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    canvasMult = f.canvasMult;
    rt->SetSizeDelta(Vec2{w, w / 9.0f * 16.0f} * canvasMult);
    const Vec3 s = rt->transform()->localScale();
    rt->transform()->SetLocalScale({s.x * m, s.y * m, s.z});
}

void CanvasConvert::VerticalShrink() {
    const ScreenFit f = Measure();
    RectTransform* rt = shrinkPanel.get();
    // On other screens difTopCanv and difBotCanv keep their 0, which the horizontal fit can still
    // use.
    if (!ScreenFit::IsNarrowerThan9x16(f.width, f.height)) return;
    iphoneX = ScreenFit::IsIphoneX(f.width, f.height);
    canvasMult = f.canvasMult;
    difTopCanv = f.ToCanvas(f.top);
    difBotCanv = f.ToCanvas(f.bottom);
    // Only this block needs the main panel; the lists below are moved without one too.
    if (rt) {
        // Anchor and pivot both sit at the top edge, so the position is simply the top strip
        // downwards. With a 2400 canvas and strips of 100 and 60, the height is 2240 and the
        // offset -100.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({f.canvas.x, f.canvas.y - difTopCanv - difBotCanv});
        rt->SetAnchoredPosition({0, -difTopCanv});
    }
    auto moveBy = [](RectTransform* p, float dy) {
        const Vec2 a = p->anchoredPosition();
        p->SetAnchoredPosition({a.x, a.y + dy});
    };
    for (const Ref<RectTransform>& p : moveUps)
        if (RectTransform* r = p.get()) {
            const float sy = r->transform()->localScale().y;
            // Equals twice the bottom strip less the top one, times the panel's own scale: strips
            // of 100 and 60 give 20 at scale 1 and 10 at scale 0.5.
            moveBy(r, difBotCanv * sy - (difTopCanv - difBotCanv) * sy);
        }
    for (const Ref<RectTransform>& p : moveDowns)
        if (RectTransform* r = p.get()) moveBy(r, -difBotCanv);
    for (const Ref<RectTransform>& p : moveDowns0)
        if (RectTransform* r = p.get()) r->SetAnchoredPosition({r->anchoredPosition().x, 0});
}

void CanvasConvert::OneByOneHorizontal() {
    const ScreenFit f = Measure();
    RectTransform* main = shrinkPanel.get();
    if (!main || f.height <= 0 || f.width / f.height >= 2) return;
    const Vec2 size = main->size();
    // Adding the strips back restores the full height from before the vertical shrink. A main
    // panel of 1080 x 2240 with 160 of strips gives 2400 * 9 / 16 = 1350, so the factor is 1080 /
    // 1350 = 0.8.
    const float wide = (size.y + difTopCanv + difBotCanv) * 9.0f / 16.0f;
    if (!(wide > 0)) return;
    const float factor = size.x / wide;
    for (const Ref<RectTransform>& p : panelsToFit) {
        RectTransform* r = p.get();
        if (!r) continue;
        const auto* fix = r->gameObject()->GetComponent<PanelFixW>();
        // A marked panel that already fits may be made smaller by this, never larger.
        const bool anyway = fix && fix->fixWidthAnyway && factor <= 1;
        if (r->rect().width > size.x || anyway) {
            const Vec3 s = r->transform()->localScale();
            r->transform()->SetLocalScale(s * factor);
        }
    }
}

void CanvasConvert::VertCutSize() {
    const ScreenFit f = Measure();
    if (!f.tall()) return;
    canvasMult = f.canvasMult;
    // Both strips come off the height alone; the anchored position is not written here.
    const float cut = f.ToCanvas(f.top + f.bottom);
    for (const Ref<RectTransform>& p : vertCutPanels)
        if (RectTransform* r = p.get()) r->SetSizeDelta({r->sizeDelta().x, r->sizeDelta().y - cut});
}

}  // namespace tv
